// Vehicle financing over the longest term (99 months): the computation with its result text against
// a bare Price table in doubles written with snprintf, and the report engine's PDF of that text
// against the same text printed through a plain QTextDocument, each pair measured in the same run.
#include "calculators/core/FinanciamentoVeiculo.h"
#include "platform/forms/MotorRelatorio.h"

#include <QFont>
#include <QGuiApplication>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTextDocument>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

namespace {

using namespace zev;

EntradaVeiculo entrada99()
{
    return {SistemaFinanciamento::Leasing, QStringLiteral("85.000,00"), PagamentoEntrada::Diluida,
            QStringLiteral("15.000,00"),   QStringLiteral("1.250,00"),  QStringLiteral("800,00"),
            QStringLiteral("1,9900"),      QStringLiteral("99")};
}

void BM_VeiculoCalculoETexto99Meses(benchmark::State& state)
{
    const EntradaVeiculo e = entrada99();
    const ConfiguracaoRegional regional = ConfiguracaoRegional::brasil();
    for (auto _ : state) {
        ResultadoVeiculo r = calculaFinanciamentoVeiculo(e, regional);
        benchmark::DoNotOptimize(r.texto);
    }
}
BENCHMARK(BM_VeiculoCalculoETexto99Meses);

// Baseline: the same table in doubles, rounded with std::round, one snprintf a row.
void BM_BaseTabelaPriceDouble99Meses(benchmark::State& state)
{
    const double f = 72050.0, i = 0.0199, b = 15000.0 / 99;
    const int n = 99;
    for (auto _ : state) {
        std::string texto;
        texto.reserve(8192);
        const double a = std::round(f * i / (1 - std::pow(1 + i, -n)) * 100) / 100;
        double saldo = f;
        char linha[128];
        for (int k = 1; k <= n; ++k) {
            const double juros = std::round(saldo * i * 100) / 100;
            saldo = saldo + juros - a;
            std::snprintf(linha, sizeof linha, " |  %02d/%02d  | %14.2f | %14.2f | %14.2f |\r\n", k, n, juros,
                          -(a + b), saldo);
            texto += linha;
        }
        benchmark::DoNotOptimize(texto);
    }
}
BENCHMARK(BM_BaseTabelaPriceDouble99Meses);

// The PDF renderings need the GUI's fonts: one application for the process, offscreen.
void garanteAplicacao()
{
    if (QGuiApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char nome[] = "zev_benchmarks";
    static char* argv[] = {nome, nullptr};
    // Destroyed at exit, which lets the font database release what it holds.
    static std::unique_ptr<QGuiApplication> aplicacao = std::make_unique<QGuiApplication>(argc, argv);
}

// The report as the print pipeline hands it to the engine: the program's layout, the result text as
// the body.
RelatorioPronto relatorio99()
{
    LayoutRelatorio layout = leLayout(QStringLiteral(ZEV_ASSETS_DIR "/ZEV7KQ.rpt"));
    RelatorioPronto r;
    r.nomeDocumento = kTituloFinanciamentoVeiculo;
    r.pagina = layout.pagina;
    r.familia = layout.familia;
    r.pontos = layout.pontos;
    const QMap<QString, QString> formulas{{QStringLiteral("Titulo"), kTituloFinanciamentoVeiculo}};
    const auto campo = [](const QString&, const QString& c) { return c; };
    for (LinhaBanda linha : layout.cabecalho) {
        linha.texto = substituiCampos(linha.texto, formulas, campo);
        r.cabecalho.append(linha);
    }
    for (LinhaBanda linha : layout.rodape) {
        linha.texto = substituiCampos(linha.texto, formulas, campo);
        r.rodape.append(linha);
    }
    const QString texto = calculaFinanciamentoVeiculo(entrada99(), ConfiguracaoRegional::brasil()).texto;
    r.corpo = texto.split(QStringLiteral("\r\n"));
    return r;
}

void BM_VeiculoRelatorioPdf99Meses(benchmark::State& state)
{
    garanteAplicacao();
    const RelatorioPronto r = relatorio99();
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("relatorio.pdf"));
    for (auto _ : state)
        salvaRelatorioPdf(r, arquivo);
}
BENCHMARK(BM_VeiculoRelatorioPdf99Meses)->Unit(benchmark::kMillisecond);

// Baseline: the same body text through a plain QTextDocument in the same font, page and resolution.
void BM_BaseQTextDocumentPdf99Meses(benchmark::State& state)
{
    garanteAplicacao();
    const RelatorioPronto r = relatorio99();
    const QString texto = r.corpo.join(QLatin1Char('\n'));
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("base.pdf"));
    for (auto _ : state) {
        QPdfWriter writer(arquivo);
        writer.setPageLayout(r.pagina);
        writer.setResolution(300);
        QTextDocument documento;
        documento.setDefaultFont(QFont(r.familia, int(r.pontos)));
        documento.setPlainText(texto);
        documento.print(&writer);
    }
}
BENCHMARK(BM_BaseQTextDocumentPdf99Meses)->Unit(benchmark::kMillisecond);

}  // namespace
