/*
 * Sets the pixel size of an SVG by editing its root start tag as text. rootTag locates the tag,
 * findAttribute gives the spans of the old width and height, and svgWithPixelSize removes them and
 * inserts the new ones. When the tag has no viewBox, the old lengths become one, so the drawing
 * scales instead of keeping its old extent. The rest of the document is copied through unchanged.
 */
#include "platform/media/SvgSize.h"

#include <cctype>
#include <charconv>
#include <optional>

namespace platform::media {
namespace {

struct Span {
    std::size_t begin = 0, end = 0; // the whole attribute, name to closing quote
    std::string value;
};

bool isSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// The root element's start tag: from "<svg" to its '>' (quotes respected).
std::optional<std::pair<std::size_t, std::size_t>> rootTag(std::string_view svg) {
    for (std::size_t at = svg.find("<svg"); at != std::string_view::npos; at = svg.find("<svg", at + 1)) {
        // Only the exact element name counts; a longer name that merely begins with it is skipped.
        if (at + 4 >= svg.size() || !(isSpace(svg[at + 4]) || svg[at + 4] == '>' || svg[at + 4] == '/')) continue;
        char quote = 0;
        for (std::size_t i = at + 4; i < svg.size(); ++i) {
            const char c = svg[i];
            if (quote) {
                if (c == quote) quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '>') {
                return std::pair{at, i};
            }
        }
        return std::nullopt;
    }
    return std::nullopt;
}

// Offsets in the returned span are relative to the tag passed in, and its end lies one past the
// closing quote, so end minus begin is the length to erase.
std::optional<Span> findAttribute(std::string_view tag, std::string_view name) {
    for (std::size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
        // Rejects a match inside a longer name, such as the width in stroke-width.
        if (at == 0 || !isSpace(tag[at - 1])) continue;
        std::size_t i = at + name.size();
        while (i < tag.size() && isSpace(tag[i])) ++i;
        if (i >= tag.size() || tag[i] != '=') continue;
        ++i;
        while (i < tag.size() && isSpace(tag[i])) ++i;
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) continue;
        const std::size_t close = tag.find(tag[i], i + 1);
        if (close == std::string_view::npos) return std::nullopt;
        return Span{at, close + 1, std::string(tag.substr(i + 1, close - i - 1))};
    }
    return std::nullopt;
}

// Only plain numbers and "px" lengths can stand in for a missing viewBox.
std::optional<double> plainLength(const std::string& value) {
    double v = 0;
    const char* end = value.data() + value.size();
    const auto [rest, error] = std::from_chars(value.data(), end, v);
    // Zero and negative lengths are refused, since a viewBox made from them would show nothing.
    if (error != std::errc{} || v <= 0) return std::nullopt;
    const std::string_view unit(rest, static_cast<std::size_t>(end - rest));
    if (!(unit.empty() || unit == "px")) return std::nullopt;
    return v;
}

std::string withoutSpans(std::string tag, std::optional<Span> a, std::optional<Span> b) {
    // Erasing the earlier attribute first would shift the later one's offsets. With only one
    // present the order does not matter.
    if (a && b && b->begin > a->begin) std::swap(a, b); // erase the later one first
    for (auto& span : {a, b})
        if (span) tag.erase(span->begin, span->end - span->begin);
    return tag;
}

} // namespace

std::string svgWithPixelSize(std::string_view svg, int width, int height) {
    const auto tag = rootTag(svg);
    if (!tag) return {};
    const auto [begin, close] = *tag;
    std::string head(svg.substr(begin, close - begin));
    const auto w = findAttribute(head, "width");
    const auto h = findAttribute(head, "height");
    std::string extra = " width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) + "\"";
    if (!findAttribute(head, "viewBox")) {
        const auto ow = w ? plainLength(w->value) : std::nullopt;
        const auto oh = h ? plainLength(h->value) : std::nullopt;
        // plainLength serves only as a check here; the digits are copied as written. Old lengths
        // of "24px" and "16" give the viewBox 0 0 24 16, as substr keeps the whole value when find
        // returns npos.
        if (ow && oh) extra += " viewBox=\"0 0 " + w->value.substr(0, w->value.find("px")) + " " +
                               h->value.substr(0, h->value.find("px")) + "\"";
    }
    head = withoutSpans(std::move(head), w, h);
    // Inserted after the erasing, because the spans were measured on the tag without the new text;
    // 4 is the length of the tag's opening up to the end of its name.
    head.insert(4, extra);
    std::string out(svg.substr(0, begin));
    out += head;
    out += svg.substr(close);
    return out;
}

} // namespace platform::media
