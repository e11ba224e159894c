/*
 * Parses an HTML page with libxml2 and extracts the visible text of elements found by their id
 * attribute. procuraId searches depth-first in document order. TextoVisivel walks the found
 * element's children and collapses white space outside <pre>. The parsed document is owned by a
 * unique_ptr with LiberaDocumento and freed when the call returns.
 */
#include "update/rede/TextoHtml.h"

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include <limits>
#include <memory>

namespace zev {

namespace {

struct LiberaDocumento {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};

bool nomeEh(const xmlNode* node, const char* name)
{
    // Tag names match case-insensitively, so "BR" counts as "br".
    return node->name && xmlStrcasecmp(node->name, reinterpret_cast<const xmlChar*>(name)) == 0;
}

xmlNode* procuraId(xmlNode* node, const QByteArray& id)
{
    for (; node; node = node->next) {
        if (node->type != XML_ELEMENT_NODE)
            continue;
        // The attribute value is a copy that libxml2 requires freeing; the id itself is compared
        // byte for byte, case-sensitively.
        if (xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>("id"))) {
            const bool igual = id == reinterpret_cast<const char*>(value);
            xmlFree(value);
            if (igual)
                return node;
        }
        // Children are searched before the following siblings, so the first match in document
        // order wins.
        if (xmlNode* found = procuraId(node->children, id))
            return found;
    }
    return nullptr;
}

// Collects the visible text; white space is collapsed unless inside <pre>.
class TextoVisivel {
  public:
    void percorre(const xmlNode* node, bool preformatado)
    {
        for (; node; node = node->next) {
            if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) {
                acrescenta(QString::fromUtf8(reinterpret_cast<const char*>(node->content)), preformatado);
            } else if (node->type == XML_ELEMENT_NODE) {
                if (nomeEh(node, "script") || nomeEh(node, "style"))
                    continue;
                // A line break cancels any pending space, so "a <br> b" yields "a\nb".
                if (nomeEh(node, "br")) {
                    m_texto += QLatin1Char('\n');
                    m_espacoPendente = false;
                    continue;
                }
                percorre(node->children, preformatado || nomeEh(node, "pre"));
            }
        }
    }
    QString texto() const { return m_texto.trimmed(); }

  private:
    void acrescenta(const QString& parte, bool preformatado)
    {
        for (const QChar c : parte) {
            if (!preformatado && c.isSpace()) {
                // A space is only queued after text that does not end a line; it is written before
                // the next visible character. So "  a   b  " gives "a b", with no leading or
                // trailing space.
                m_espacoPendente = !m_texto.isEmpty() && !m_texto.endsWith(QLatin1Char('\n'));
                continue;
            }
            if (m_espacoPendente)
                m_texto += QLatin1Char(' ');
            m_espacoPendente = false;
            m_texto += c;
        }
    }
    QString m_texto;
    bool m_espacoPendente = false;
};

}  // namespace

std::optional<QMap<QString, QString>> textosElementosPorId(const QByteArray& pagina, const QStringList& ids)
{
    // htmlReadMemory takes an int length, so a larger buffer is refused outright.
    if (pagina.isEmpty() || pagina.size() > std::numeric_limits<int>::max())
        return std::nullopt;
    std::unique_ptr<xmlDoc, LiberaDocumento> doc(
        htmlReadMemory(pagina.constData(), int(pagina.size()), nullptr, "UTF-8",
                       HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET | HTML_PARSE_RECOVER));
    if (!doc)
        return std::nullopt;
    QMap<QString, QString> textos;
    for (const QString& id : ids) {
        const xmlNode* element = procuraId(xmlDocGetRootElement(doc.get()), id.toUtf8());
        // An id that is not found stays out of the map, which keeps a missing element apart from
        // an empty one.
        if (!element)
            continue;
        TextoVisivel texto;
        texto.percorre(element->children, nomeEh(element, "pre"));
        textos.insert(id, texto.texto());
    }
    return textos;
}

std::optional<QString> textoElementoPorId(const QByteArray& pagina, const QString& id)
{
    const auto textos = textosElementosPorId(pagina, {id});
    // Gives nothing both for an unparseable page and for a page without the id.
    if (!textos || !textos->contains(id))
        return std::nullopt;
    return textos->value(id);
}

}  // namespace zev
