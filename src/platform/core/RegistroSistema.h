// The registry store: a small file-backed store of keys and text values. Keys live under a root
// ("HKEY_LOCAL_MACHINE", "HKEY_CURRENT_USER", ...) and hold text values (REG_SZ); key and value names
// compare without regard to case and keep the case they were created with. The store is one UTF-8
// file (arquivoRegistro(), under the system root):
//
//   ZEVREG 1
//   [HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Shared Tools\MSINFO]
//   "PATH"="C:\\Arquivos de Programas\\msinfo32.exe"
//   @="the key's default value"
//
// Inside quotes a backslash escapes \\ \" \r \n \t. Every write rewrites the file atomically and
// replaces what stands at its name (a link there is replaced, never followed); the file is never
// writable by group or others, since the about box starts the command line it holds. A file that does
// not parse is never overwritten (the write fails) and reads as far as it parses.
#pragma once

#include <QString>
#include <optional>

namespace zev {

class RegistroSistema {
  public:
    explicit RegistroSistema(const QString& file);
    // The store of the system root.
    RegistroSistema();

    bool chaveExiste(const QString& root, const QString& keyPath) const;
    // Creates the key and any missing key above it; true when it exists afterwards.
    bool criaChave(const QString& root, const QString& keyPath);
    // The text of a value; nothing when the key or the value is missing. "" names the default value.
    std::optional<QString> leValor(const QString& root, const QString& keyPath, const QString& name) const;
    // Writes a text value into an existing key; false when the key is missing or the store cannot be
    // written.
    bool gravaValor(const QString& root, const QString& keyPath, const QString& name, const QString& text);
    bool apagaValor(const QString& root, const QString& keyPath, const QString& name);
    // Deletes the key with its sub-keys; false when it does not exist.
    bool apagaChave(const QString& root, const QString& keyPath);

    const QString& arquivo() const { return m_file; }

  private:
    QString m_file;
};

}  // namespace zev
