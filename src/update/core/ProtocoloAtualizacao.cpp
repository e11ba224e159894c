/*
 * Builds the update query from the header and footer row of the Sistema table, reads the answer
 * page and compares the server's version list with the local stamps. The row from leLinhaSistema
 * feeds enderecoConsulta. The fetched page goes to lePagina, and paginaSemNada screens it. Its
 * Dados text then goes to comparaVersoes, which reads each entry through versaoServidor and fills
 * a Novidades. Failures come back as nothing, as a default answer or as a Portuguese message,
 * never as an exception.
 */
#include "update/core/ProtocoloAtualizacao.h"

#include "platform/core/BancoDados.h"
#include "platform/core/Numeros.h"
#include "update/rede/TextoHtml.h"

#include <QUrl>

#include <cmath>

namespace zev {

std::optional<LinhaSistema> leLinhaSistema(const QString& caminhoDados)
{
    try {
        Database banco = Database::open(caminhoDados);
        Recordset sistema =
            banco.openRecordset(QStringLiteral("Select * From Sistema;"), RecordsetKind::Snapshot);
        // An empty Sistema table gives nothing, just as an unreadable file does.
        if (sistema.eof())
            return std::nullopt;
        return LinhaSistema{sistema.text(QStringLiteral("Cabecalho1")),
                            sistema.text(QStringLiteral("Cabecalho2")),
                            sistema.text(QStringLiteral("Rodape1")), sistema.text(QStringLiteral("Rodape2"))};
    } catch (const DatabaseError&) {
        // Any DatabaseError from opening or reading becomes nothing, so callers need no try block.
        return std::nullopt;
    }
}

QByteArray enderecoConsulta(const QString& urlAtualizacao, const LinhaSistema& linha)
{
    const auto valor = [](const QString& texto) { return QUrl::toPercentEncoding(texto); };
    return QUrl(urlAtualizacao).toEncoded() + "zev7kqupdate.asp?Rod2=" + valor(linha.rodape2) +
           "&Rod1=" + valor(linha.rodape1) + "&Cab2=" + valor(linha.cabecalho2) +
           "&Cab1=" + valor(linha.cabecalho1) + "&ORIGEM=ZEV&E=" + "&SQL=" + valor(kSqlConsulta);
}

RespostaPagina lePagina(const QByteArray& html)
{
    const QString cabecalho = QStringLiteral("Cabecalho");
    const QString dados = QStringLiteral("Dados");
    if (html.size() > kTamanhoMaximoPagina)
        return {};
    const auto textos = textosElementosPorId(html, {cabecalho, dados});
    if (!textos)
        return {};
    // Only the presence of Dados decides legivel; a missing Cabecalho reads as an empty string
    // through value().
    return {textos->contains(dados), textos->value(cabecalho), textos->value(dados)};
}

bool paginaSemNada(const RespostaPagina& resposta)
{
    const QString nada = QStringLiteral("NADA");
    // Both texts arrive trimmed from the HTML reader, so surrounding white space does not stop a
    // match.
    return resposta.cabecalho == nada || resposta.dados == nada;
}

bool Novidades::alguma() const
{
    if (programa || relatorio)
        return true;
    for (bool tabela : tabelas)
        if (tabela)
            return true;
    return false;
}

std::optional<qint64> versaoServidor(const QString& entrada)
{
    // Non-digit characters are refused here, including signs and spaces, so the toLongLong below
    // cannot fail.
    if (entrada.size() != 7 || entrada[2] != QLatin1Char('!'))
        return std::nullopt;
    for (int i : {0, 1, 3, 4, 5, 6})
        if (entrada[i] < QLatin1Char('0') || entrada[i] > QLatin1Char('9'))
            return std::nullopt;
    // "05!2014" becomes "2014" + "05", which is 201405, the same year x 100 + month form as the
    // local stamps.
    return (entrada.right(4) + entrada.left(2)).toLongLong();
}

Comparacao comparaVersoes(const QString& dados, const VersoesLocais& locais,
                          const ConfiguracaoRegional& regional)
{
    constexpr int kEntradas = 18;
    const QStringList entradas = dados.split(QLatin1Char('@'));
    // Splitting an empty string yields one empty entry, so the message reports 0 rather than 1.
    if (entradas.size() < kEntradas)
        return {std::nullopt, QStringLiteral("A resposta do site tem %1 versões; são esperadas %2.")
                                  .arg(dados.isEmpty() ? 0 : entradas.size())
                                  .arg(kEntradas)};

    // Position 0 the program, 1 the report layout, 2 to 17 the index tables.
    std::array<const QString*, kEntradas> local{};
    local[0] = &locais.programa;
    local[1] = &locais.relatorio;
    for (std::size_t i = 0; i < locais.tabelas.size(); ++i)
        local[i + 2] = &locais.tabelas[i];

    std::array<bool, kEntradas> novo{};
    for (int i = 0; i < kEntradas; ++i) {
        // The first unreadable entry ends the comparison, so no partial Novidades is ever
        // returned.
        const auto servidor = versaoServidor(entradas[i]);
        if (!servidor)
            return {
                std::nullopt,
                QStringLiteral("A versão \"%1\" da resposta do site não pode ser lida.").arg(entradas[i])};
        const auto lida = readNumber(local[i]->trimmed(), regional);
        if (!lida || !std::isfinite(*lida))
            return {std::nullopt, QStringLiteral("A versão local \"%1\" não é um número.").arg(*local[i])};
        // An entry counts only with a month of the year: "99!9999" would otherwise outrank every release.
        const qint64 mes = *servidor % 100;
        // Only the local whole part counts: "201404.9" truncates to 201404, which is below 201405,
        // so the file is newer. An entry "13!2014" gives 201413 with month 13, so it is never
        // newer.
        novo[i] = mes >= 1 && mes <= 12 && std::trunc(*lida) < double(*servidor);
    }

    Novidades novidades;
    novidades.programa = novo[0];
    novidades.relatorio = novo[1];
    for (std::size_t i = 0; i < novidades.tabelas.size(); ++i)
        novidades.tabelas[i] = novo[i + 2];
    // Entry 1 already passed versaoServidor in the loop, so this cannot be empty. The stamp is
    // stored even when the layout is not newer.
    novidades.novaVersaoRelatorio = QString::number(*versaoServidor(entradas[1]));
    return {novidades, {}};
}

}  // namespace zev
