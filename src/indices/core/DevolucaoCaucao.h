// The deposit-return computation: a security deposit updated by the savings table (IND0016.MDB) from
// the day it was paid to the day it is returned, up to three unpaid rents (each with an optional fine
// and optional late interest of 1 % a month on the rent alone) updated by the court's table
// (IND0001.MDB) to the same day, and the balance to refund to the tenant or to be paid by the tenant.
//
// The window hands over the texts of its boxes; the checks tell it which message to show and where
// the focus goes, the computation gives the result text. No widgets here.
#pragma once

#include "platform/core/Datas.h"
#include "platform/core/Regional.h"
#include "platform/core/ValorMonetario.h"

#include <QString>
#include <array>
#include <optional>
#include <variant>

namespace zev {

inline const QString kTabelaCaucao = QStringLiteral("IND0016.MDB");
inline const QString kTabelaAluguel = QStringLiteral("IND0001.MDB");
inline const QString kIndiceCaucao = QStringLiteral("Poupança");
inline const QString kIndiceAluguel = QStringLiteral("Tabela Prática TJSP");
inline const QString kTituloCaucao = QStringLiteral("Cálculo para Devolução de Caução");

// One row of unpaid rent, as the boxes hold it.
struct AluguelEmAberto {
    QString vencimento;  // due date
    QString aluguel;     // rent
    QString multa;       // fine, may be empty
    bool juros = false;  // late interest ticked
};

struct EntradaCaucao {
    QString caucao;     // the deposit's amount
    QString deposito;   // the day it was paid
    QString devolucao;  // the day it is returned
    std::array<AluguelEmAberto, 3> alugueis;
    QString indiceCaucao = kIndiceCaucao;    // the text of the deposit's index list
    QString indiceAluguel = kIndiceAluguel;  // the text of the rents' index list
};

// The field that gets the focus back after a refusal; Nenhum leaves it where it is.
enum class CampoCaucao { Nenhum, V_Caucao, Deposito, Devolucao };

struct RecusaCaucao {
    QString mensagem;
    CampoCaucao foco = CampoCaucao::Nenhum;
};

// One filled row of unpaid rent that passed the checks: its texts as the boxes show them and the
// values read from them.
struct AluguelVerificado {
    AluguelEmAberto textos;
    DataHora vencimento;
    ValorMonetario aluguel;
    std::optional<ValorMonetario> multa;  // nothing: the row has no fine
};

// The inputs once the checks accepted them. Only verificaEntradaCaucao makes one, so the computation
// never starts from inputs that were not checked.
class EntradaCaucaoVerificada {
  public:
    // The texts, as the boxes must show them (row texts trimmed, a fine of 0 emptied).
    const EntradaCaucao& textos() const { return m_textos; }
    ValorMonetario caucao() const { return m_caucao; }
    DataHora deposito() const { return m_deposito; }
    DataHora devolucao() const { return m_devolucao; }
    // Row by row; nothing for an empty row.
    const std::array<std::optional<AluguelVerificado>, 3>& alugueis() const { return m_alugueis; }

  private:
    friend std::variant<EntradaCaucaoVerificada, RecusaCaucao>
    verificaEntradaCaucao(EntradaCaucao& entrada, const ConfiguracaoRegional& regional);
    EntradaCaucaoVerificada() = default;

    EntradaCaucao m_textos;
    ValorMonetario m_caucao;
    DataHora m_deposito;
    DataHora m_devolucao;
    std::array<std::optional<AluguelVerificado>, 3> m_alugueis;
};

using VerificacaoCaucao = std::variant<EntradaCaucaoVerificada, RecusaCaucao>;

// The input checks, in the window's order: the accepted inputs, or the refusal. On the way the row
// texts lose their leading and trailing blanks and a fine of 0 is emptied (rows after a refused one
// are left untouched): `entrada` comes back as the boxes must show it, whether the checks pass or not.
VerificacaoCaucao verificaEntradaCaucao(EntradaCaucao& entrada, const ConfiguracaoRegional& regional);

struct ResultadoCaucao {
    // Set when the click ends without a result: a missing month of a table, an unreadable table, an
    // index the engine cannot update by, an amount beyond the money range.
    std::optional<QString> mensagem;
    bool erro = false;  // the message reports a failure (an unreadable table...), not a missing month
    QString texto;      // the result text, each line ended by CR LF
    std::array<std::optional<ValorMonetario>, 3> totais;  // each filled row's total
};

// The table checks and the computation, reading both tables from the data folder pastaDados.
ResultadoCaucao calculaCaucao(const EntradaCaucaoVerificada& entrada, const QString& pastaDados,
                              const ConfiguracaoRegional& regional);

}  // namespace zev
