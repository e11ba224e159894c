// The text of an element by its id, as a browser shows it.
#include "update/rede/TextoHtml.h"

#include <gtest/gtest.h>

namespace zev {
namespace {

// texto is nullopt when the element must not be found, as distinct from "" for an element that is
// found but empty.
struct Caso {
    const char* nome;
    const char* pagina;
    const char* id;
    std::optional<const char*> texto;
};

// The expected texts follow a browser's inner text: blank runs collapse and are trimmed, br
// becomes a newline, script and style are dropped, entities decode to UTF-8, and of two elements
// with the same id the first wins.
const Caso kCasos[] = {
    {"plain", "<html><body><div id=\"Dados\">05!2014@12!2013</div></body></html>", "Dados",
     "05!2014@12!2013"},
    {"blanks around and inside collapse", "<p id=Cabecalho>\n   NADA \n</p>", "Cabecalho", "NADA"},
    {"nested elements join", "<div id=a>um <b>dois</b><i> tres</i></div>", "a", "um dois tres"},
    {"script and style left out", "<div id=a>x<script>var y=1;</script><style>p{}</style>z</div>", "a", "xz"},
    {"line break", "<div id=a>um<br>dois</div>", "a", "um\ndois"},
    {"entities and UTF-8", "<span id=a>a&amp;b ç&atilde;</span>", "a", "a&b çã"},
    {"id is case-sensitive", "<div id=dados>x</div>", "Dados", std::nullopt},
    {"missing element", "<div id=Outro>x</div>", "Dados", std::nullopt},
    {"empty element", "<div id=Dados></div>", "Dados", ""},
    {"broken markup recovers", "<div id=Dados>01!2014@02!2014<p>", "Dados", "01!2014@02!2014"},
    {"not a page", "\x01\x02\xff\xfe garbage", "Dados", std::nullopt},
    {"empty input", "", "Dados", std::nullopt},
    {"first of two with the id", "<i id=a>1</i><i id=a>2</i>", "a", "1"},
};

TEST(TextoHtml, InnerTextOfTheElementById)
{
    for (const Caso& caso : kCasos) {
        SCOPED_TRACE(caso.nome);
        const auto texto = textoElementoPorId(QByteArray(caso.pagina), QString::fromUtf8(caso.id));
        // Presence is asserted first, so a mismatch stops the case before the text is
        // dereferenced.
        ASSERT_EQ(texto.has_value(), caso.texto.has_value());
        if (texto) {
            EXPECT_EQ(texto->toStdString(), *caso.texto);
        }
    }
}

TEST(TextoHtml, SeveralElementsFromOneParse)
{
    const QByteArray pagina = "<p id=Cabecalho>ZEV</p><div id=Dados>01!2014</div><i id=Vazio></i>";
    // One parse answers four ids. The map holds only the ids found, so "Falta" is absent while
    // "Vazio" is present with an empty text.
    const auto textos = textosElementosPorId(pagina, {"Cabecalho", "Dados", "Vazio", "Falta"});
    ASSERT_TRUE(textos.has_value());
    EXPECT_EQ(*textos, (QMap<QString, QString>{{"Cabecalho", "ZEV"}, {"Dados", "01!2014"}, {"Vazio", ""}}));
    // Empty input fails the whole lookup, unlike a missing id, which only leaves its key out of
    // the map.
    EXPECT_FALSE(textosElementosPorId(QByteArray(), {"Dados"}).has_value());
}

}  // namespace
}  // namespace zev
