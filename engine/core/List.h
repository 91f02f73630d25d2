#pragma once
// A vertical list on a scroll view: sections with an optional header, rows made by a factory
// only when they come near the visible part (a 1,000-row list costs what a screenful costs),
// columns with widths and alignment, the hand-over of a touch from a row press to a drag, and the
// whole list enabled or disabled at once.
//
//   ListOptions o;
//   o.left = 0; o.top = Tema::tope_lista; o.width = 768; o.height = 829;
//   o.columns = {{.width = 80, .align = Align::center}, {.width = 600}, {.width = 88, .align = Align::right}};
//   o.sections = {{.headerHeight = 50, .rowCount = equipos.size(), .rowHeight = 70}};
//   o.makeHeader = [](ListCell& c) { c.text(1, "GRUPO A", {.fontSize = 19}); };
//   o.makeRow = [&](ListCell& c) { c.text(1, equipos[c.row].nombre, {.fontSize = 22}); };
//   o.onRowRelease = [](std::size_t section, std::size_t row) { abrirEquipo(row); };
//   Handle<List> lista = newList(view, std::move(o));
//
// A row's group has its origin at the row's top-left corner and is as wide as the list; what the
// factory draws must stay inside the row's box (the list declares it, see Group::declaredBox).
// A row holding its own button passes list->handOver() as the button's onEvent.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Display.h"
#include "engine/core/Widgets.h"

namespace engine {

struct ListColumn {
    double width = 0;
    Align align = Align::left;  // where a text of the column sits: left edge, centre, right edge
};

struct ListSection {
    double headerHeight = 0;  // 0: no header
    std::size_t rowCount = 0;
    double rowHeight = 0;  // of every row, unless rowHeightAt is set
    std::function<double(std::size_t row)> rowHeightAt;
};

class List;

// What a factory gets for one row or header.
struct ListCell {
    Group& group;
    List& list;
    std::size_t section = 0;
    std::size_t row = 0;  // 0 for a header
    bool header = false;
    double width = 0, height = 0;

    // The x of column c's text anchor after its alignment (left edge, centre, right edge), and its
    // left edge. Columns start at x = 0 and follow one another.
    double columnX(std::size_t c) const;
    double columnLeft(std::size_t c) const;
    // A one-line text in column c, vertically centred: x, align and anchorX come from the column.
    Handle<Text> text(std::size_t c, const std::string& content, TextOptions style = {}) const;
};

struct ListOptions {
    double left = 0, top = 0, width = 0, height = 0;  // the view, in its parent's coordinates
    std::vector<ListColumn> columns;
    std::vector<ListSection> sections;
    std::function<void(ListCell&)> makeRow;
    std::function<void(ListCell&)> makeHeader;
    // A row released where it was pressed, without a drag. Rows with a button of their own
    // handle the press themselves and leave this empty.
    std::function<void(std::size_t section, std::size_t row)> onRowRelease;
    // A press that drifts further than this along the list turns into a scroll.
    double dragDistance = 10;
    // Rows this far above and below the visible part are built too; negative: one view height;
    // infinity: every row at once.
    double buildAhead = -1;
    // The automation harness builds every row before it looks at the tree (dump, tap-text,
    // tap-id), so that it finds rows scrolled out of view while the app builds them as they come.
    bool inspectEveryRow = false;
    // Blank room after the last row, counted in the scroll range (a banner over the list's foot).
    double trailingSpace = 0;
    bool bounce = false;
    std::optional<Color> backgroundColor;
};

class List : public ScrollView {
public:
    // A disabled list neither scrolls nor passes touches to its rows.
    void setEnabled(bool enabled);
    bool enabled() const { return enabled_; }

    // Scrolls so the offset y of the content is at the top of the view (clamped to the range),
    // building the rows that come near.
    void scrollTo(double y, Millis time = 0);
    // Puts the row's top at the top of the view, as far as the range allows.
    void scrollToRow(std::size_t section, std::size_t row, Millis time = 0);

    // Content y of a row's or a header's top; the height of everything.
    double rowTop(std::size_t section, std::size_t row) const;
    double rowHeight(std::size_t section, std::size_t row) const;
    double headerTop(std::size_t section) const;
    double contentHeight() const { return extent_; }
    std::size_t sectionCount() const { return options_.sections.size(); }

    // The row's group once it is built, else empty.
    Handle<Group> rowGroup(std::size_t section, std::size_t row) const;
    std::size_t builtCount() const { return built_; }

    // For a button inside a row: once the touch drifts beyond dragDistance the list scrolls.
    std::function<bool(Button& self, const TouchEvent&)> handOver();

    // Builds the rows near the visible part now; the list also does it after every frame.
    void update();
    // Builds every row not built yet.
    void buildAll();
    // Draws a built row again with the factory, in place and at the same scroll; a row not built
    // yet is left for the factory to make when it comes near. False when the row's group holds a
    // touch that is still going on (it is not drawn again: the caller may try later).
    bool rebuildRow(std::size_t section, std::size_t row);

    const ListOptions& listOptions() const { return options_; }

private:
    friend Handle<List> newList(Group& parent, ListOptions options);
    struct Item {
        double top = 0, height = 0;
        std::size_t section = 0, row = 0;
        bool header = false;
        Handle<Group> group;
    };
    void layOut();
    void build(std::size_t item);
    std::size_t itemOf(std::size_t section, std::size_t row) const;

    ListOptions options_;
    std::vector<Item> items_;                  // top to bottom
    std::vector<std::size_t> firstItem_;       // of each section (its header when it has one)
    double extent_ = 0;
    std::size_t built_ = 0;
    double builtFrom_ = 0, builtTo_ = -1;  // content range already covered
    bool enabled_ = true;
};

Handle<List> newList(Group& parent, ListOptions options);

// Builds every row of the lists under root that ask for it (ListOptions::inspectEveryRow).
void buildRowsForInspection(Group& root);

}  // namespace engine
