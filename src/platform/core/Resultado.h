// The result of an operation whose failure is expected (a file that cannot be written, a download that
// does not come or is refused): either its value or a failure, never both.
//
// A failure says what kind it is, the system error that caused it and why, in Portuguese, ready for a
// message. The cause is kept where it happens: the errno is read right after the call that failed, and
// nobody above guesses it again from the folder, the disk or the text.
//
//     Resultado<void> gravaAlgo(...);
//     if (const Resultado<void> gravado = gravaAlgo(...); !gravado.ok())
//         return gravado.falha();          // the same failure, passed on whole
//
// A failure becomes a result by itself (a function returns its FalhaOperacao); a success is always named:
// Resultado<T>(valor), or Resultado<void>::sucesso(). Nothing converts a result to bool, so a failure is
// never read as a success by accident, and [[nodiscard]] keeps one from being dropped unread. Asking a
// failure for its value, or a success for its failure, throws (std::bad_variant_access,
// std::bad_optional_access): it is a fault of the caller, never undefined behaviour.
#pragma once

#include <QString>
#include <optional>
#include <utility>
#include <variant>

namespace zev {

// What kind of failure ended an operation.
enum class TipoFalha {
    Ausente,       // what the operation works on is not there: a source file, a download
    Leitura,       // it is there but could not be opened or read
    Gravacao,      // new content could not be written or flushed to the disk
    Substituicao,  // a target could not be replaced (a folder or a file refused for writing at its name)
                   // or the rename failed
    Remocao,       // a file could not be removed
    Rede,          // a request failed or came incomplete or too long, or the server did not answer it with
                   // a success
    Recusa,        // what came failed a check: not the vendor's signature, not what its name says; or a
                   // folder named by the environment or the registry cannot be used
};

struct FalhaOperacao {
    TipoFalha tipo;
    int erro = 0;      // the errno of the system call that failed; 0 where no system call failed (a
                       // source that ends early, a check that refuses)
    QString mensagem;  // why, in Portuguese

    bool operator==(const FalhaOperacao&) const = default;
};

template <typename T> class [[nodiscard]] Resultado {
  public:
    explicit Resultado(T valor) : m_conteudo(std::in_place_index<0>, std::move(valor)) {}
    Resultado(FalhaOperacao falha) : m_conteudo(std::in_place_index<1>, std::move(falha)) {}

    bool ok() const { return m_conteudo.index() == 0; }
    // Only on a success.
    const T& valor() const { return std::get<0>(m_conteudo); }
    // Only on a failure.
    const FalhaOperacao& falha() const { return std::get<1>(m_conteudo); }

  private:
    std::variant<T, FalhaOperacao> m_conteudo;
};

// An operation that gives no value: done, or its failure.
template <> class [[nodiscard]] Resultado<void> {
  public:
    static Resultado sucesso() { return Resultado(); }
    Resultado(FalhaOperacao falha) : m_falha(std::move(falha)) {}

    bool ok() const { return !m_falha.has_value(); }
    // Only on a failure.
    const FalhaOperacao& falha() const { return m_falha.value(); }

  private:
    Resultado() = default;
    std::optional<FalhaOperacao> m_falha;
};

}  // namespace zev
