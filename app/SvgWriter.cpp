/*
 * Builds an SVG document as text. The drawing calls append finished elements to one body string,
 * so call order is paint order and later shapes cover earlier ones. Numbers and strings are
 * formatted and escaped as they are added, which lets Finish join the parts without touching them
 * again.
 */
#include "app/SvgWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

/// A coordinate with at most two decimals: enough for a screen, and short.
std::string Number(double value) {
    // NaN and infinity would print as words, which are not SVG numbers.
    if (!std::isfinite(value)) value = 0.0;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    // Trailing zeros go first, then a bare point: 12.50 becomes 12.5, and 100.00 becomes 100
    // because the point stops the trimming.
    std::string text = buffer;
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    // A tiny negative such as -0.001 prints as -0.00 and is trimmed to -0.
    if (text == "-0") text = "0";
    return text;
}

std::string TooltipOf(std::string_view tooltip) {
    // Viewers commonly show a title child as the shape's hover text.
    return tooltip.empty() ? std::string() : "<title>" + SvgWriter::Escape(tooltip) + "</title>";
}

} // namespace

SvgWriter::SvgWriter(int width, int height) : _width(width), _height(height) {}

std::string SvgWriter::Escape(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        case '\'': escaped += "&apos;"; break;
        default:
            // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative
            // there and be dropped as control characters. The break leaves the switch without
            // appending.
            if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r') break;
            escaped += c;
        }
    }
    return escaped;
}

// Stored already escaped; a second call replaces the first title.
void SvgWriter::Title(std::string_view title) { _title = Escape(title); }

void SvgWriter::Rect(double x, double y, double width, double height, std::string_view fill, std::string_view tooltip) {
    // SVG does not allow negative sizes, so they are drawn as zero.
    _body += "<rect x=\"" + Number(x) + "\" y=\"" + Number(y) + "\" width=\"" + Number(std::max(0.0, width)) +
             "\" height=\"" + Number(std::max(0.0, height)) + "\" fill=\"" + Escape(fill) + "\"";
    _body += tooltip.empty() ? "/>\n" : ">" + TooltipOf(tooltip) + "</rect>\n";
}

void SvgWriter::Line(double x1, double y1, double x2, double y2, std::string_view stroke, double strokeWidth, bool dashed) {
    _body += "<line x1=\"" + Number(x1) + "\" y1=\"" + Number(y1) + "\" x2=\"" + Number(x2) + "\" y2=\"" + Number(y2) +
             "\" stroke=\"" + Escape(stroke) + "\" stroke-width=\"" + Number(strokeWidth) + "\"" +
             (dashed ? " stroke-dasharray=\"4 3\"" : "") + "/>\n";
}

void SvgWriter::Polyline(const std::vector<std::pair<double, double>>& points, std::string_view stroke, double strokeWidth) {
    std::string list;
    // The points (0, 0) and (10, 5.5) give "0,0 10,5.5".
    for (const auto& [x, y] : points) list += (list.empty() ? "" : " ") + Number(x) + "," + Number(y);
    _body += "<polyline points=\"" + list + "\" fill=\"none\" stroke=\"" + Escape(stroke) + "\" stroke-width=\"" +
             Number(strokeWidth) + "\" stroke-linejoin=\"round\"/>\n";
}

void SvgWriter::Circle(double x, double y, double radius, std::string_view fill, std::string_view tooltip) {
    _body += "<circle cx=\"" + Number(x) + "\" cy=\"" + Number(y) + "\" r=\"" + Number(radius) + "\" fill=\"" +
             Escape(fill) + "\"";
    _body += tooltip.empty() ? "/>\n" : ">" + TooltipOf(tooltip) + "</circle>\n";
}

void SvgWriter::Text(double x, double y, std::string_view text, double size, Anchor anchor, std::string_view fill,
                     double rotate) {
    // Indexed by the Anchor value, so the order must match the enum's.
    static constexpr const char* ANCHORS[] = {"start", "middle", "end"};
    _body += "<text x=\"" + Number(x) + "\" y=\"" + Number(y) + "\" font-size=\"" + Number(size) + "\" text-anchor=\"" +
             ANCHORS[static_cast<int>(anchor)] + "\" fill=\"" + Escape(fill) + "\"";
    // Repeating x and y makes the text turn about its own anchor point instead of the picture's
    // origin.
    if (rotate != 0.0) _body += " transform=\"rotate(" + Number(rotate) + " " + Number(x) + " " + Number(y) + ")\"";
    _body += ">" + Escape(text) + "</text>\n";
}

std::string SvgWriter::Finish() const {
    const std::string w = std::to_string(_width);
    const std::string h = std::to_string(_height);
    std::string document = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                           "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w + "\" height=\"" + h +
                           "\" viewBox=\"0 0 " + w + " " + h + "\" font-family=\"sans-serif\">\n";
    if (!_title.empty()) document += "<title>" + _title + "</title>\n";
    // The white background comes before the body so that it lies under the shapes.
    document += "<rect x=\"0\" y=\"0\" width=\"" + w + "\" height=\"" + h + "\" fill=\"#fff\"/>\n";
    document += _body;
    document += "</svg>\n";
    return document;
}
