#pragma once

// A text from outside as an HTML document holds it: the characters that mean something in HTML
// written as character references, so that the text can stand in an element's content or in a
// quoted attribute value and is shown as it is, never read as markup.

#include <string>
#include <string_view>

namespace ddhost {

// `text` with & < > " ' as &amp; &lt; &gt; &quot; &#39;.
std::string HtmlEscaped(std::string_view text);

}  // namespace ddhost
