#pragma once
// A small writer of self-contained SVG pictures for the game's reports: rectangles, lines, poly-
// lines and text, in the order they are added. Every text and attribute value that comes from
// data is escaped, so a level result or a reason read from a child process can never change the
// markup. No scripts, links or external fonts: the picture draws the same from a file or inline.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class SvgWriter {
public:
    enum class Anchor { Start, Middle, End };

    SvgWriter(int width, int height);

    /// `text` with &, <, >, " and ' replaced by their entities, and the control characters XML
    /// forbids (all below 0x20 but tab, line feed and carriage return) left out.
    static std::string Escape(std::string_view text);

    /// A title the picture carries for readers and tools (the root's first child).
    void Title(std::string_view title);
    void Rect(double x, double y, double width, double height, std::string_view fill, std::string_view tooltip = {});
    void Line(double x1, double y1, double x2, double y2, std::string_view stroke, double strokeWidth = 1.0,
              bool dashed = false);
    void Polyline(const std::vector<std::pair<double, double>>& points, std::string_view stroke, double strokeWidth = 2.0);
    void Circle(double x, double y, double radius, std::string_view fill, std::string_view tooltip = {});
    /// Text at (x, y), its baseline at y; `rotate` turns it about (x, y) in degrees.
    void Text(double x, double y, std::string_view text, double size = 12.0, Anchor anchor = Anchor::Start,
              std::string_view fill = "#222", double rotate = 0.0);

    /// The whole document, XML declaration first.
    std::string Finish() const;

private:
    int _width;
    int _height;
    std::string _title;
    std::string _body;
};
