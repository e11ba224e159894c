/*
 * Keeps keys and their named text values in a UTF-8 text file, laid out as a header line and then
 * "[root\path]" lines, each followed by name="text" lines, with the default value written as @.
 * Each public method loads the whole file afresh and works on the in-memory Store. Methods that
 * change it write everything back; nothing is kept between calls. Names of keys and values compare
 * without regard to case. A store found damaged is never saved, so writes fail instead of dropping
 * lines that could not be read.
 */
#include "platform/core/RegistroSistema.h"

#include "platform/core/Arquivos.h"
#include "platform/core/RaizesSistema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QStringList>

namespace zev {

namespace {

struct Value {
    QString name;
    QString text;
};

struct Key {
    QString name;  // root\path, as created
    QList<Value> values;
};

struct Store {
    QList<Key> keys;
    bool damaged = false;
};

const QString kHeader = QStringLiteral("ZEVREG 1");

// The root is trimmed and empty path segments are dropped: "HKEY_CURRENT_USER" with "\Control
// Panel\\International\" gives "HKEY_CURRENT_USER\Control Panel\International".
QString fullName(const QString& root, const QString& keyPath)
{
    QStringList parts{root.trimmed()};
    for (const QString& part : keyPath.split(u'\\', Qt::SkipEmptyParts))
        parts.append(part);
    return parts.join(u'\\');
}

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Escapes backslash, quote, CR, LF and tab so that every value stays on one line; unquote reverses
// exactly these five.
QString quote(const QString& text)
{
    QString result = QStringLiteral("\"");
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\':
            result += QLatin1String("\\\\");
            break;
        case '"':
            result += QLatin1String("\\\"");
            break;
        case '\r':
            result += QLatin1String("\\r");
            break;
        case '\n':
            result += QLatin1String("\\n");
            break;
        case '\t':
            result += QLatin1String("\\t");
            break;
        default:
            result += c;
        }
    }
    return result + u'"';
}

// Reads a quoted text starting at line[*pos] == '"'; leaves *pos after the closing quote.
std::optional<QString> unquote(const QString& line, qsizetype* pos)
{
    // Gives nothing when there is no opening quote, an unknown escape, a backslash at the end or
    // no closing quote; load counts any of these as damage.
    if (*pos >= line.size() || line[*pos] != u'"')
        return std::nullopt;
    QString result;
    for (qsizetype i = *pos + 1; i < line.size(); ++i) {
        const QChar c = line[i];
        if (c == u'"') {
            *pos = i + 1;
            return result;
        }
        if (c != u'\\') {
            result += c;
            continue;
        }
        if (++i >= line.size())
            return std::nullopt;
        switch (line[i].unicode()) {
        case '\\':
            result += u'\\';
            break;
        case '"':
            result += u'"';
            break;
        case 'r':
            result += u'\r';
            break;
        case 'n':
            result += u'\n';
            break;
        case 't':
            result += u'\t';
            break;
        default:
            return std::nullopt;
        }
    }
    return std::nullopt;
}

Store load(const QString& fileName)
{
    Store store;
    QFile file(fileName);
    if (!file.exists())
        return store;
    if (!file.open(QIODevice::ReadOnly)) {
        store.damaged = true;
        return store;
    }
    // Lines are split on LF and a trailing CR is removed, so files with CRLF line ends read the
    // same.
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    bool headerSeen = false;
    for (QString line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.trimmed().isEmpty())
            continue;
        // The first non-blank line must be the header; otherwise the store is damaged and empty,
        // so reads find nothing and writes fail.
        if (!headerSeen) {
            headerSeen = line.trimmed() == kHeader;
            if (!headerSeen) {
                store.damaged = true;
                return store;
            }
            continue;
        }
        // The key name is taken verbatim between the brackets, without trimming.
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            store.keys.append(Key{line.mid(1, line.size() - 2), {}});
            continue;
        }
        qsizetype pos = 0;
        std::optional<QString> name;
        if (line.startsWith(u'@')) {
            name = QString();
            pos = 1;
        } else {
            name = unquote(line, &pos);
        }
        std::optional<QString> text;
        if (name && pos < line.size() && line[pos] == u'=') {
            ++pos;
            text = unquote(line, &pos);
        }
        // A malformed value line, trailing text, or a value before any key marks the store
        // damaged, but reading goes on, so later values still serve reads.
        if (!text || pos != line.size() || store.keys.isEmpty()) {
            store.damaged = true;
            continue;
        }
        store.keys.last().values.append(Value{*name, *text});
    }
    return store;
}

bool save(const QString& fileName, const Store& store)
{
    // No store without a file (a refused system root gives none).
    if (store.damaged || fileName.isEmpty())
        return false;
    if (!criaPastaComAcima(QFileInfo(fileName).absolutePath()))
        return false;
    QString text = kHeader + u'\n';
    for (const Key& key : store.keys) {
        text += u'[' + key.name + QStringLiteral("]\n");
        for (const Value& value : key.values)
            text += (value.name.isEmpty() ? QStringLiteral("@") : quote(value.name)) + u'=' +
                    quote(value.text) + u'\n';
    }
    return gravaAtomica(fileName, text.toUtf8()).ok();
}

// Returns the first match when the file holds the same name twice.
Key* findKey(Store& store, const QString& name)
{
    for (Key& key : store.keys)
        if (sameName(key.name, name))
            return &key;
    return nullptr;
}

}  // namespace

RegistroSistema::RegistroSistema(const QString& file) : m_file(file) {}

RegistroSistema::RegistroSistema() : m_file(arquivoRegistro()) {}

bool RegistroSistema::chaveExiste(const QString& root, const QString& keyPath) const
{
    Store store = load(m_file);
    return findKey(store, fullName(root, keyPath)) != nullptr;
}

bool RegistroSistema::criaChave(const QString& root, const QString& keyPath)
{
    if (root.trimmed().isEmpty())
        return false;
    Store store = load(m_file);
    const QString name = fullName(root, keyPath);
    if (findKey(store, name))
        return true;
    // Every key above it exists too, as in the system registry.
    const QStringList parts = name.split(u'\\');
    bool added = false;
    // For example, with only "HKCU" present, "HKCU\A\B" appends "HKCU\A" and then "HKCU\A\B" at
    // the end, in that order.
    for (qsizetype n = 1; n <= parts.size(); ++n) {
        const QString partial = QStringList(parts.mid(0, n)).join(u'\\');
        if (!findKey(store, partial)) {
            store.keys.append(Key{partial, {}});
            added = true;
        }
    }
    return !added || save(m_file, store);
}

std::optional<QString> RegistroSistema::leValor(const QString& root, const QString& keyPath,
                                                const QString& name) const
{
    Store store = load(m_file);
    const Key* key = findKey(store, fullName(root, keyPath));
    if (!key)
        return std::nullopt;
    // An empty name finds the default value written as @.
    for (const Value& value : key->values)
        if (sameName(value.name, name))
            return value.text;
    return std::nullopt;
}

bool RegistroSistema::gravaValor(const QString& root, const QString& keyPath, const QString& name,
                                 const QString& text)
{
    Store store = load(m_file);
    Key* key = findKey(store, fullName(root, keyPath));
    if (!key)
        return false;
    bool replaced = false;
    // Every matching value is updated, and each keeps its stored spelling; a new value is added
    // only when none matched.
    for (Value& value : key->values)
        if (sameName(value.name, name)) {
            value.text = text;
            replaced = true;
        }
    if (!replaced)
        key->values.append(Value{name, text});
    // A missing key gives false; gravaValor never creates one.
    return save(m_file, store);
}

bool RegistroSistema::apagaValor(const QString& root, const QString& keyPath, const QString& name)
{
    Store store = load(m_file);
    Key* key = findKey(store, fullName(root, keyPath));
    if (!key)
        return false;
    const auto removed = key->values.removeIf([&](const Value& value) { return sameName(value.name, name); });
    // When nothing matched, the result is false and the file is not rewritten.
    return removed > 0 && save(m_file, store);
}

bool RegistroSistema::apagaChave(const QString& root, const QString& keyPath)
{
    Store store = load(m_file);
    const QString name = fullName(root, keyPath);
    if (!findKey(store, name))
        return false;
    // The prefix ends in a backslash, so deleting "A\B" also removes "A\B\C" but leaves "A\BC".
    const QString prefix = name + u'\\';
    store.keys.removeIf([&](const Key& key) {
        return sameName(key.name, name) || key.name.startsWith(prefix, Qt::CaseInsensitive);
    });
    return save(m_file, store);
}

}  // namespace zev
