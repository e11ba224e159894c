// The survey of the local versions, before the update asks the vendor's page for the current ones.
//
// A version stamp (VersaoAnoMes) is the whole number year x 100 + month (201405 for May 2014), held
// as text. Below every real stamp: "0" for an index table without rows, "1" for a missing one.
#pragma once

#include <QString>
#include <array>

namespace zev {

// The program's own stamp: year 2014 with month 00, so that January 2014 is already newer.
inline const QString kVersaoPrograma = QStringLiteral("201400");
inline const QString kArquivoVersao = QStringLiteral("ATUALIZACAO.TXT");

struct VersoesLocais {
    std::array<QString, 16> tabelas;  // in the order of tabela_indice::kSeriesConhecidas
    QString programa = kVersaoPrograma;
    QString relatorio;  // the first line of ATUALIZACAO.TXT
};

// The stamp of one index table file: its newest month, "0" without rows, "1" when the file is
// missing. A file that the database layer cannot read (damaged, not a database) counts as "0", so the
// update fetches a sound copy whenever the server lists one.
QString versaoTabela(const QString& caminho);

// The sixteen tables of the data folder.
std::array<QString, 16> levantaTabelas(const QString& pastaDados);

// ATUALIZACAO.TXT of the program folder: a first line that is blank deletes the file; a missing file
// is created with the line "201400". Returns the first line (the report layout's stamp), empty when the
// file cannot be read or written.
QString preparaVersaoRelatorio(const QString& pastaPrograma);

// What an earlier run cut short left, removed at the start of every run, before anything else: the
// temporary files of replacements and downloads (see Arquivos.h) in both folders, the leftover index
// downloads (Ind00nn.md_, any case) of the data folder and a leftover layout download (Zev7kq.rp_) of
// the program folder. A file that cannot be deleted is passed over. ZEV7KQ.EX_ stays: it is the
// applier's.
void apagaSobrasDownload(const QString& pastaPrograma, const QString& pastaDados);

}  // namespace zev
