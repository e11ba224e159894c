/*
 * Every unexpected failure ends in one error box. notify() and relataExcecaoCorrente() catch
 * exceptions and pass their text to relataErroInesperado(). A file-wide flag lets only one box
 * show at a time; a failure reported meanwhile goes only to the log.
 */
#include "platform/forms/Aplicacao.h"

#include "platform/forms/Mensagens.h"
#include "platform/forms/Ponteiro.h"

namespace zev {

namespace {
// Whether the box of an unexpected failure is showing.
bool g_mostrandoErro = false;
}  // namespace

Aplicacao::Aplicacao(int& argc, char** argv) : QApplication(argc, argv) {}

bool Aplicacao::notify(QObject* receptor, QEvent* evento)
{
    try {
        // If any handler of this event throws, the catch below reports it and the event counts as
        // not handled.
        return QApplication::notify(receptor, evento);
    } catch (...) {
        relataExcecaoCorrente();
    }
    return false;
}

QString textoErroInesperado(const QString& descricao)
{
    const QString prefixo = QStringLiteral("Ocorreu um erro inesperado");
    if (descricao.trimmed().isEmpty())
        return prefixo + QLatin1Char('.');
    return prefixo + QStringLiteral(": ") + descricao;
}

void relataErroInesperado(const QString& descricao)
{
    const QString texto = textoErroInesperado(descricao);
    if (g_mostrandoErro) {
        qWarning("%s", qUtf8Printable(texto));
        return;
    }
    g_mostrandoErro = true;
    try {
        setDefaultPointer();
        mostraMensagem(QApplication::activeWindow(), {IconeMensagem::Erro, QString(), texto, false});
    } catch (...) {
        // The box itself failed (memory, most likely): the log is all that is left.
        qWarning("%s", qUtf8Printable(texto));
    }
    // The flag is cleared after both paths, so the next failure shows a box again.
    g_mostrandoErro = false;
}

void relataExcecaoCorrente()
{
    try {
        // Rethrowing the exception in flight lets the catch clauses below learn its type. Outside
        // a catch block, this throw would call std::terminate.
        throw;
    } catch (const std::exception& erro) {
        relataErroInesperado(QString::fromUtf8(erro.what()));
    } catch (...) {
        relataErroInesperado(QString());
    }
}

}  // namespace zev
