#pragma once
// Widgets built from display objects: buttons, scroll views, switches, spinner, alerts.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Display.h"
#include "engine/core/Runtime.h"

namespace engine {

class ScrollView;

// Two-image push button: normal image with the pressed image hidden on top, both centred on the origin.
class Button : public Group {
public:
    std::string id;
    // Disabling also drops a pressed look.
    void setEnabled(bool enabled);
    bool enabled() const { return touchEnabled; }
    bool pressed() const;
    void setPressed(bool pressed);
    // Set by newButton; may be replaced.
    std::function<void(Button& self, const TouchEvent&)> onRelease;
    std::function<bool(Button& self, const TouchEvent&)> onEvent;
    Handle<Image> normalImage, pressedImage;

private:
    friend bool buttonTouch(Button&, const TouchEvent&);
    int touchId_ = -1;  // the touch that began on the button, -1 when none
    bool pressed_ = false;
};

struct ButtonOptions {
    std::string defaultFile;  // e.g. "images/btn_menu.png"
    std::string overFile;
    std::string id;
    double x = 0, y = 0;
    double width = 0, height = 0;  // 0: natural size of the images
    Source source = Source::resources;
    // Called when a touch ends inside the button's bounds.
    std::function<void(Button& self, const TouchEvent&)> onRelease;
    // Called on every phase before the button's own handling; returning true takes over the touch
    // (used to hand a drifting touch to a scroll view).
    std::function<bool(Button& self, const TouchEvent&)> onEvent;
};
Handle<Button> newButton(Group& parent, const ButtonOptions& options);

struct ScrollViewOptions {
    double left = 0, top = 0, width = 0, height = 0;
    bool horizontalScrollDisabled = false;
    bool verticalScrollDisabled = false;
    bool bounce = true;
    bool hideScrollBar = true;  // kept for callers; the view draws no scroll bar either way
    std::optional<Color> backgroundColor;  // none: transparent
    // Every touch the view sees; a touch handed over by a child arrives as a began at that point
    // (its start still where the finger went down).
    std::function<void(ScrollView& self, const TouchEvent&)> listener;
};

class ScrollView : public Group {
public:
    ScrollView();
    ~ScrollView() override;
    // The scrolled content: insert rows here (coordinates relative to the view's top-left).
    Group& content();
    void setIsLocked(bool locked);  // a locked view ignores drags
    bool isLocked() const;
    // Scroll so the content's (x, y) offset is at the view's top-left; time 0 = at once.
    void scrollToPosition(double x, double y, Millis time = 0);
    Point contentPosition() const;  // current offset (<= 0 when scrolled down/right)
    // Hands a touch that began on a child over to the view, which scrolls from here on.
    void takeFocus(const TouchEvent& event);
    // The scrollable extent is at least this, even where the content ends earlier.
    void setScrollHeight(double h);
    void setScrollWidth(double w);
    Size viewSize() const;
    // The most negative content position the range allows (the end); the start is (0, 0).
    Point minContentPosition() const;
    // Moves the content by (dx, dy), kept inside the range (the mouse wheel).
    void scrollBy(double dx, double dy);
    // A drag, fling, bounce or animated scroll is under way.
    bool moving() const;
    const ScrollViewOptions& options() const;

    struct State;

private:
    friend struct ScrollAccess;
    std::unique_ptr<State> state_;
};

enum class Axis { horizontal, vertical, any };
// True once the touch lies more than distance units from where it began, along the axis.
bool movedBeyond(const TouchEvent& event, Axis axis, double distance = 10);
// An onEvent for buttons and rows in a scroll view: once the touch has moved more than distance
// along the axis it goes to the view, which scrolls; the button gets a cancelled phase.
std::function<bool(Button& self, const TouchEvent&)> handOverTo(const Handle<ScrollView>& view, Axis axis,
                                                                double distance = 10);
Handle<ScrollView> newScrollView(Group& parent, const ScrollViewOptions& options);

// Check box and radio button from a two-frame sheet (frame 1 off, frame 2 on).
enum class SwitchStyle { checkbox, radio };
class Switch : public Group {
public:
    std::string id;
    bool isOn() const { return on_; }
    // Turning a radio button on turns off the other radio buttons of its parent group.
    void setState(bool on, bool fireEvent = false);
    void setEnabled(bool enabled) { touchEnabled = enabled; }
    SwitchStyle style = SwitchStyle::checkbox;
    std::function<void(Switch& self)> onPress;
    Handle<Sprite> sprite;

private:
    friend bool switchTouch(Switch&, const TouchEvent&);
    bool on_ = false;
    int touchId_ = -1;
};
struct SwitchOptions {
    SwitchStyle style = SwitchStyle::checkbox;
    ImageSheet sheet;
    std::string id;
    double x = 0, y = 0, width = 0, height = 0;
    bool initialOn = false;
    // Radio buttons in the same group are exclusive; the group is the parent group.
    std::function<void(Switch& self)> onPress;
};
Handle<Switch> newSwitch(Group& parent, const SwitchOptions& options);

class Spinner : public Group {
public:
    void start();
    void stop();
    bool running() const { return timer_ != 0; }
    Handle<Group> wheel;  // the turning part: "images/spinner.png", or a drawn ring without it

private:
    TimerId timer_ = 0;
};
// Stopped until start(); one turn per second.
Handle<Spinner> newSpinner(Group& parent, double x, double y, double width, double height);

// Native-style alert above everything; completion gets the 1-based index of the pressed button,
// or 0 when the alert went away without a press (cancelAlert).
using AlertId = std::uint64_t;
AlertId showAlert(const std::string& title, const std::string& message, const std::vector<std::string>& buttons,
                  std::function<void(int button)> completion);
void cancelAlert(AlertId id);
bool alertShowing();
// Presses a button of the front-most alert (the harness's alert-button N). False when none shows.
bool pressAlertButton(int index);

}  // namespace engine
