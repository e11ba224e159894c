// Set-up shared by the index window tests: a temporary program folder that is also the data folder,
// ConfigRel confirmed at once, the ready report captured instead of shown, every message recorded.
#pragma once

#include "common/PastaTeste.h"
#include "platform/forms/Mensagens.h"
#include "platform/forms/MotorRelatorio.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace zev::teste {

// A fixture that owns a window closes it in its own TearDown before calling this one's, so that
// nothing it does on closing reaches a handler already removed.
class JanelaIndices : public testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Campo_Memo1 of every row of TEMPORARIO: the print buffer.
    QStringList buffer() const;

    PastaTeste pasta;
    QStringList mensagens;
    QList<IconeMensagem> icones;  // one per message, in the same order
    QList<RelatorioPronto> relatorios;

  private:
    QString m_pastaAnterior;
    QString m_dadosAnterior;
};

}  // namespace zev::teste
