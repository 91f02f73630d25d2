/*
 * Turns a list's sections into a flat, top-to-bottom run of items with fixed positions, then makes
 * display groups just for the items near the view. newList sets up the scroll view, lays the items
 * out once and does a first update; a frame watcher repeats the update as the content moves.
 * Lookups by section and row go through itemOf, and the item positions stay valid whether or not a
 * group exists. The content group owns the row groups, while items hold weak handles to them.
 */
#include "engine/core/List.h"

#include <algorithm>

#include "engine/core/Internal.h"

namespace engine {

double ListCell::columnLeft(std::size_t c) const {
    const auto& columns = list.listOptions().columns;
    double left = 0;
    for (std::size_t i = 0; i < c && i < columns.size(); ++i) left += columns[i].width;
    return left;
}

// With columns of 80 centred, 600 left and 88 right, the anchors are 40, 80 and 768. An index past
// the last column gives the right edge of them all.
double ListCell::columnX(std::size_t c) const {
    const auto& columns = list.listOptions().columns;
    if (c >= columns.size()) return columnLeft(c);
    const ListColumn& col = columns[c];
    switch (col.align) {
        case Align::left:
            return columnLeft(c);
        case Align::center:
            return columnLeft(c) + col.width / 2;
        case Align::right:
            return columnLeft(c) + col.width;
    }
    return columnLeft(c);
}

// The column overrides the text, position, alignment and anchors in the style passed in; its other
// fields go through as given.
Handle<Text> ListCell::text(std::size_t c, const std::string& content, TextOptions o) const {
    const auto& columns = list.listOptions().columns;
    const Align align = c < columns.size() ? columns[c].align : Align::left;
    o.text = content;
    o.x = columnX(c);
    o.y = height / 2;
    o.align = align;
    o.anchorX = align == Align::left ? 0 : align == Align::center ? 0.5 : 1;
    o.anchorY = 0.5;
    return newText(group, o);
}

void List::setEnabled(bool enabled) {
    enabled_ = enabled;
    setIsLocked(!enabled);
    // Hit testing skips a whole subtree whose touchEnabled is false, so no new press reaches a
    // row.
    content().touchEnabled = enabled;
}

void List::scrollTo(double y, Millis time) {
    // The floor of 0 keeps the clamp's limits in order when the content is shorter than the view.
    // With an extent of 2000 and a height of 829, a y of 1500 becomes 1171.
    const double most = std::max(0.0, extent_ - clipSize.height);
    scrollToPosition(0, -std::clamp(y, 0.0, most), time);
    update();
}

void List::scrollToRow(std::size_t section, std::size_t row, Millis time) { scrollTo(rowTop(section, row), time); }

// Returns items_.size() for a section or row that does not exist, which callers must test before
// indexing. If a section starts at item 4 and has a header, its row 2 is item 7.
std::size_t List::itemOf(std::size_t section, std::size_t row) const {
    if (section >= firstItem_.size()) return items_.size();
    const std::size_t header = options_.sections[section].headerHeight > 0 ? 1 : 0;
    if (row >= options_.sections[section].rowCount) return items_.size();
    return firstItem_[section] + header + row;
}

double List::rowTop(std::size_t section, std::size_t row) const {
    const std::size_t i = itemOf(section, row);
    return i < items_.size() ? items_[i].top : extent_;
}

double List::rowHeight(std::size_t section, std::size_t row) const {
    const std::size_t i = itemOf(section, row);
    return i < items_.size() ? items_[i].height : 0;
}

// Without a header this is the top of the section's first row, or of whatever follows when the
// section is empty.
double List::headerTop(std::size_t section) const {
    if (section >= firstItem_.size() || firstItem_[section] >= items_.size()) return extent_;
    return items_[firstItem_[section]].top;
}

Handle<Group> List::rowGroup(std::size_t section, std::size_t row) const {
    const std::size_t i = itemOf(section, row);
    return i < items_.size() ? items_[i].group : Handle<Group>();
}

std::function<bool(Button&, const TouchEvent&)> List::handOver() {
    return handOverTo(handleOf<ScrollView>(*this), Axis::vertical, options_.dragDistance);
}

void List::layOut() {
    items_.clear();
    firstItem_.clear();
    double y = 0;
    for (std::size_t s = 0; s < options_.sections.size(); ++s) {
        const ListSection& section = options_.sections[s];
        // Pushed for empty sections too, so that the index always matches options_.sections.
        firstItem_.push_back(items_.size());
        if (section.headerHeight > 0) {
            items_.push_back({y, section.headerHeight, s, 0, true, {}});
            y += section.headerHeight;
        }
        for (std::size_t r = 0; r < section.rowCount; ++r) {
            const double h = section.rowHeightAt ? section.rowHeightAt(r) : section.rowHeight;
            // Negative heights count as 0, so tops never decrease; the search in update() relies
            // on that order.
            items_.push_back({y, std::max(0.0, h), s, r, false, {}});
            y += std::max(0.0, h);
        }
    }
    extent_ = y + std::max(0.0, options_.trailingSpace);
    // Scrolling reads this box instead of measuring every row; an empty list leaves the content
    // open for a message of its own.
    if (!items_.empty()) content().declaredBox = Bounds{0, 0, clipSize.width, extent_};
    setScrollHeight(extent_);
}

void List::build(std::size_t i) {
    Item& item = items_[i];
    // Items can be built out of order after a jump, so the group goes in after the built ones
    // above it. With items 0 to 9 and 40 to 49 built, item 20 is inserted at 10.
    std::size_t index = 0;
    for (std::size_t k = 0; k < i; ++k)
        if (items_[k].group) ++index;
    auto g = std::make_shared<Group>();
    g->y = item.top;
    g->declaredBox = Bounds{0, 0, clipSize.width, item.height};
    content().insert(std::min(index, content().numChildren()), g);
    // Set before the factory runs, so rowGroup() already finds the group from inside it.
    item.group = g;
    ++built_;

    if (!item.header && options_.onRowRelease) {
        // Copied by value because the handler can outlive the list and its items.
        const std::size_t section = item.section, row = item.row;
        Handle<List> self = handleOf<List>(*this);
        g->setTouchHandler([self, section, row](DisplayObject& target, const TouchEvent& e) {
            std::shared_ptr<List> list = self.lock();
            if (!list) return true;
            switch (e.phase) {
                case TouchPhase::began:
                    setFocus(target, e.id);
                    break;
                case TouchPhase::moved:
                    // A locked list leaves the touch with the row, however far it drifts.
                    if (movedBeyond(e, Axis::vertical, list->options_.dragDistance) && !list->isLocked())
                        list->takeFocus(e);
                    break;
                case TouchPhase::ended:
                    releaseFocus(e.id);
                    // A focused touch is delivered without a new hit test, so a list disabled
                    // during the press has to be checked here.
                    if (list->enabled() && target.contentBounds().contains(e.pos)) {
                        auto release = list->options_.onRowRelease;  // the list may go in it
                        release(section, row);
                    }
                    break;
                case TouchPhase::cancelled:
                    releaseFocus(e.id);
                    break;
            }
            return true;
        });
    }

    ListCell cell{*g, *this, item.section, item.row, item.header, clipSize.width, item.height};
    if (item.header) {
        if (options_.makeHeader) options_.makeHeader(cell);
    } else if (options_.makeRow) {
        options_.makeRow(cell);
    }
}

bool List::rebuildRow(std::size_t section, std::size_t row) {
    if (section >= options_.sections.size() || row >= options_.sections[section].rowCount) return true;
    Item& item = items_[itemOf(section, row)];
    std::shared_ptr<Group> g = item.group.lock();
    if (!g) return true;
    // Removing the group now would cut off the touch it holds.
    if (touchFocusWithin(*g)) return false;
    g->removeSelf();
    item.group.reset();
    // Balances the increment in build().
    --built_;
    build(itemOf(section, row));
    return true;
}

void List::update() {
    const double view = clipSize.height;
    const double ahead = options_.buildAhead < 0 ? view : options_.buildAhead;
    const double top = -content().y;
    const double from = top - ahead, to = top + view + ahead;
    // Makes the call after each frame cheap while the window stays inside the last one. The
    // initial range of 0 to -1 is empty, so the first call goes on.
    if (from >= builtFrom_ && to <= builtTo_) return;
    builtFrom_ = from;
    builtTo_ = to;
    // Finds the first item reaching below the window's top by binary search. With a view of 829,
    // the default buildAhead and the content at -1000, the window runs from 171 to 2658.
    auto it = std::partition_point(items_.begin(), items_.end(),
                                   [&](const Item& item) { return item.top + item.height <= from; });
    for (std::size_t i = static_cast<std::size_t>(it - items_.begin()); i < items_.size() && items_[i].top < to; ++i)
        if (!items_[i].group) build(i);
}

void List::buildAll() {
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (!items_[i].group) build(i);
}

namespace {
// Recurses into lists as well, so a list nested in an already built row is found. Weak pointers
// let a list go away while another one is building.
void collectInspected(Group& g, std::vector<std::weak_ptr<List>>& out) {
    for (const auto& child : g.children()) {
        if (child->kind() != Kind::group) continue;
        auto* group = static_cast<Group*>(child.get());
        if (auto* list = dynamic_cast<List*>(group); list && list->listOptions().inspectEveryRow)
            out.push_back(std::static_pointer_cast<List>(child));
        collectInspected(*group, out);
    }
}
}  // namespace

void buildRowsForInspection(Group& root) {
    // Collected first: building rows changes the children being walked.
    std::vector<std::weak_ptr<List>> lists;
    collectInspected(root, lists);
    for (const auto& weak : lists)
        if (auto list = weak.lock()) list->buildAll();
}

Handle<List> newList(Group& parent, ListOptions options) {
    auto list = std::make_shared<List>();
    ScrollViewOptions view;
    view.left = options.left;
    view.top = options.top;
    view.width = options.width;
    view.height = options.height;
    view.horizontalScrollDisabled = true;
    view.bounce = options.bounce;
    view.backgroundColor = options.backgroundColor;
    detail::setUpScrollView(*list, view);
    // Moved after the view settings are read from it and before layOut(), which needs the
    // sections.
    list->options_ = std::move(options);
    parent.insert(list);
    list->layOut();
    // A strong pointer held by the watcher would keep its own owner alive.
    std::weak_ptr<List> weak = list;
    detail::addFrameWatcher(list, [weak] {
        if (auto l = weak.lock()) l->update();
    });
    // The factories run here, before the caller has the returned handle; they reach the list
    // through the cell.
    list->update();
    return list;
}

}  // namespace engine
