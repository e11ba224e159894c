// Recorders for the tests of started programs: a stand-in program that writes down its arguments and
// its environment, and a test folder whose bin/ is the only folder on the search path, with the
// variables that lead the installed suite to its own Qt and SQLite set as an installed suite has them.
#pragma once

#include "common/AmbienteTeste.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

namespace zev::teste {

// A program at path that writes its arguments and its environment to registro, whole, and ends. It
// names its tools by their full paths, so it runs whatever PATH says.
void escreveGravador(const QString& path, const QString& registro);

// The recorded lines once the file is there; nothing after a generous wait.
std::optional<QList<QByteArray>> esperaRegistro(const QString& caminho);

bool temVariavelDaSuite(const QList<QByteArray>& linhas);

class ProgramasGravados : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    QTemporaryDir dir;
    QString bin;
    std::optional<AmbienteTemporario> ambiente;
};

}  // namespace zev::teste
