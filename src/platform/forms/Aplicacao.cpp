#include "platform/forms/Aplicacao.h"

#include "platform/forms/Mensagens.h"
#include "platform/forms/Ponteiro.h"

#include <exception>

namespace zev {

Aplicacao::Aplicacao(int& argc, char** argv) : QApplication(argc, argv) {}

bool Aplicacao::notify(QObject* receptor, QEvent* evento)
{
    try {
        return QApplication::notify(receptor, evento);
    } catch (const std::exception& erro) {
        relataErroInesperado(QString::fromUtf8(erro.what()));
    } catch (...) {
        relataErroInesperado(QString());
    }
    return false;
}

void Aplicacao::relataErroInesperado(const QString& descricao)
{
    const QString texto = textoErroInesperado(descricao);
    if (m_mostrandoErro) {
        qWarning("%s", qUtf8Printable(texto));
        return;
    }
    m_mostrandoErro = true;
    try {
        // The step that failed may have set the hourglass; the program goes on with the default.
        setDefaultPointer();
        mostraMensagem(activeWindow(), {IconeMensagem::Erro, QString(), texto, false});
    } catch (...) {
        // The box itself failed (memory, most likely): the log is all that is left.
        qWarning("%s", qUtf8Printable(texto));
    }
    m_mostrandoErro = false;
}

QString textoErroInesperado(const QString& descricao)
{
    const QString prefixo = QStringLiteral("Ocorreu um erro inesperado");
    if (descricao.trimmed().isEmpty())
        return prefixo + QLatin1Char('.');
    return prefixo + QStringLiteral(": ") + descricao;
}

}  // namespace zev
