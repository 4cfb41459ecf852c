/*
 * Rewrites the text of an SVG's root start tag so that it asks for a given pixel size, and checks
 * whether a document is complete. Nothing is parsed as XML: rootTag finds the tag by scanning,
 * findAttribute returns attributes as offsets into a copy of it, and svgWithPixelSize erases those
 * spans, inserts new attributes and glues the untouched text back around the result. Offsets count
 * from the start of the tag, so they hold only until that copy is edited.
 */
#include "platform/drawing/SvgSize.h"

#include <cctype>
#include <charconv>
#include <algorithm>
#include <optional>
#include <vector>

namespace platform::drawing {
namespace {

struct Span {
    std::size_t begin = 0, end = 0; // the whole attribute, name to closing quote
    std::string value;
};

// The cast matters: std::isspace is undefined for a negative char, which bytes of UTF-8 text can
// be.
bool isSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// The root element's start tag: from "<svg" to its '>' (quotes respected).
std::optional<std::pair<std::size_t, std::size_t>> rootTag(std::string_view svg) {
    for (std::size_t at = svg.find("<svg"); at != std::string_view::npos; at = svg.find("<svg", at + 1)) {
        // The name must end right after its four characters, so a longer name such as svgfoo or a
        // prefixed svg:svg is passed over and the search goes on.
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
        // A root tag that never closes ends the search; a later match could only be a nested
        // element.
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<Span> findAttribute(std::string_view tag, std::string_view name) {
    for (std::size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
        // Whitespace must come before the name, so looking for width does not stop at
        // stroke-width.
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
    // from_chars ignores the locale and skips no leading space. "24px" gives 24 with "px" left
    // over and is accepted; "100%" and "2em" leave another unit and are refused.
    double v = 0;
    const char* end = value.data() + value.size();
    const auto [rest, error] = std::from_chars(value.data(), end, v);
    if (error != std::errc{} || v <= 0) return std::nullopt;
    const std::string_view unit(rest, static_cast<std::size_t>(end - rest));
    if (!(unit.empty() || unit == "px")) return std::nullopt;
    return v;
}

std::string withoutSpans(std::string tag, std::vector<Span> spans) {
    // The later ones first, so the earlier offsets hold.
    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.begin > b.begin; });
    for (const Span& span : spans) tag.erase(span.begin, span.end - span.begin);
    return tag;
}

struct ViewBox {
    double x = 0, y = 0, width = 0, height = 0;
};

// Takes four numbers separated by spaces or commas, so "0 0 24 24" and "0,0,24,24" read alike. Too
// few numbers, or a width or height that is not positive, gives nothing, which keeps cropped from
// dividing by zero.
std::optional<ViewBox> readViewBox(const std::string& value) {
    ViewBox box;
    double* parts[] = {&box.x, &box.y, &box.width, &box.height};
    const char* at = value.data();
    const char* end = at + value.size();
    for (double* part : parts) {
        while (at < end && (isSpace(*at) || *at == ',')) ++at;
        const auto [rest, error] = std::from_chars(at, end, *part);
        if (error != std::errc{}) return std::nullopt;
        at = rest;
    }
    if (box.width <= 0 || box.height <= 0) return std::nullopt;
    return box;
}

// The centre part of `box` with the aspect of width x height.
ViewBox cropped(ViewBox box, int width, int height) {
    const double aspect = static_cast<double>(width) / height;
    // A box wider than the target loses its sides, otherwise its top and bottom. For 0 0 400 100
    // drawn at 100 x 100, the aspect is 1, so the width becomes 100 and x moves to 150.
    if (box.width / box.height > aspect) {
        const double w = box.height * aspect;
        box.x += (box.width - w) / 2;
        box.width = w;
    } else {
        const double h = box.width / aspect;
        box.y += (box.height - h) / 2;
        box.height = h;
    }
    return box;
}

// to_chars writes the shortest text that reads back as the same double, with a point as decimal
// mark in every locale; 32 characters are enough for it.
std::string number(double v) {
    char text[32];
    const auto [end, error] = std::to_chars(text, text + sizeof text, v);
    return error == std::errc{} ? std::string(text, end) : "0";
}

std::string viewBoxText(const ViewBox& b) {
    return number(b.x) + " " + number(b.y) + " " + number(b.width) + " " + number(b.height);
}

// The picture's own viewBox, or one made from its plain width and height.
std::optional<ViewBox> pictureBox(const std::optional<Span>& viewBox, const std::optional<Span>& w,
                                  const std::optional<Span>& h) {
    if (viewBox) return readViewBox(viewBox->value);
    const auto ow = w ? plainLength(w->value) : std::nullopt;
    const auto oh = h ? plainLength(h->value) : std::nullopt;
    if (ow && oh) return ViewBox{0, 0, *ow, *oh};
    return std::nullopt;
}

} // namespace

bool isWholeSvg(std::string_view svg) {
    if (svg.find('\0') != std::string_view::npos) return false;
    const auto tag = rootTag(svg);
    if (!tag) return false;
    if (svg[tag->second - 1] == '/') return true; // <svg ... />
    const std::size_t end = svg.rfind("</svg");
    // A match before the tag's end lies inside a quoted attribute value and closes nothing.
    if (end == std::string_view::npos || end < tag->second) return false;
    std::size_t i = end + 5;
    while (i < svg.size() && isSpace(svg[i])) ++i;
    if (i >= svg.size() || svg[i] != '>') return false;
    for (++i; i < svg.size(); ++i)
        if (!isSpace(svg[i])) return false;
    return true;
}

std::string svgWithPixelSize(std::string_view svg, int width, int height, bool cover) {
    const auto tag = rootTag(svg);
    if (!tag) return {};
    const auto [begin, close] = *tag;
    std::string head(svg.substr(begin, close - begin));
    const auto w = findAttribute(head, "width");
    const auto h = findAttribute(head, "height");
    const auto viewBox = findAttribute(head, "viewBox");
    std::string extra = " width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) + "\"";
    std::vector<Span> replaced;
    for (const auto& span : {w, h})
        if (span) replaced.push_back(*span);
    const std::optional<ViewBox> box = pictureBox(viewBox, w, h);
    // An existing viewBox is rewritten only for cover. One that cannot be read leaves box empty,
    // so it stays in the tag as it was.
    if (box && (cover || !viewBox)) {
        // The old viewBox has to go when a new one is written, as XML forbids the same attribute
        // twice in a tag.
        if (viewBox) replaced.push_back(*viewBox);
        extra += " viewBox=\"" + viewBoxText(cover && width > 0 && height > 0 ? cropped(*box, width, height) : *box) + "\"";
    }
    head = withoutSpans(std::move(head), std::move(replaced));
    // Offset 4 is just past the element name. Every erased span starts after the whitespace that
    // follows the name, so this offset still holds after the erasing.
    head.insert(4, extra);
    std::string out(svg.substr(0, begin));
    out += head;
    out += svg.substr(close);
    return out;
}

} // namespace platform::drawing
