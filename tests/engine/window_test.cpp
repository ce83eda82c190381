/*
 * Checks how platform events and posted messages reach a window's input state. Events pushed at
 * the platform layer turn into messages, pumpMessages hands them to the window procedure, and that
 * procedure calls handleMessage and then records what it got in a global list. The tests compare
 * that list, the number of pumps needed and the resulting input fields. Button latches last for
 * one pump, so what must be seen at the moment of a press is captured inside the procedure.
 */
#include "engine/window.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/events.h"
#include "platform/video.h"

namespace {

std::vector<Message> dispatched;
// Pointer position at the latest left press. SetUp does not reset it, so it means something only
// after a press in the same test.
int mouseAtClick[2] = {-1, -1};

// handleMessage runs first, so the input state read below already includes this message. Recording
// comes last, which means a message sent from inside handleMessage would be listed before the one
// that caused it.
intptr_t recordingProc(Window* w, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    w->handleMessage(message, wParam, lParam);
    dispatched.push_back({message, wParam, lParam});
    if (message == WM_LBUTTONDOWN) {
        mouseAtClick[0] = w->input.mouseX;
        mouseAtClick[1] = w->input.mouseY;
    }
    return 0;
}

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        dispatched.clear();
        ASSERT_TRUE(window_.create("Spinvale Slots II", nullptr, recordingProc, 0, 0, 0, 800, 600));
        // Drops what is queued by now, so that the counts of frames and messages in a test start
        // from nothing.
        window_.discardPending();
    }
    // Also runs after the test that closes its window, so destroy has to accept a window that is
    // already gone.
    void TearDown() override { window_.destroy(); }

    // Pumps until the queue is drained; returns the number of frames it took.
    int drain() {
        // A pump that dispatches nothing ends the loop and is not counted, but it still clears the
        // click latches: after drain, leftClicked is back to 0. The limit of 50 keeps a queue that
        // refills itself from hanging the test.
        int frames = 0;
        while (frames < 50) {
            const size_t before = dispatched.size();
            window_.pumpMessages();
            if (dispatched.size() == before) break;
            ++frames;
        }
        return frames;
    }
    // Pushed events use window coordinates while messages carry game coordinates, so a test
    // converts its points before it pushes them.
    static void window(int gx, int gy, int* wx, int* wy) { platform::gameToWindow(gx, gy, wx, wy); }

    Window window_;
};

}  // namespace

TEST(WindowMessages, MessageTable) {
    Window w;
    EXPECT_EQ(w.hwnd, nullptr);
    EXPECT_EQ(w.input.active, 0);
    w.input.active = 1;
    w.handleMessage(WM_KEYDOWN, 'A', 0);
    EXPECT_EQ(w.input.keyDown[0x41], 1);
    w.handleMessage(WM_KEYUP, 'A', 0);
    EXPECT_EQ(w.input.keyDown[0x41], 0);
    // If the code were masked to 8 bits, 256 would set key 0 and 0x1FF key 255; the loop below
    // would find both.
    w.handleMessage(WM_KEYDOWN, 256, 0);  // out of the table: nothing changes
    w.handleMessage(WM_KEYDOWN, 0x1FF, 0);
    for (int i = 0; i < 256; ++i) EXPECT_EQ(w.input.keyDown[i], 0) << i;
    w.handleMessage(WM_MOUSEMOVE, 0, makeLParam(123, 456));
    EXPECT_EQ(w.input.mouseX, 123);
    EXPECT_EQ(w.input.mouseY, 456);
    // Each coordinate is packed into 16 bits: 65536 - 3 = 65533 and 65536 - 1 = 65535.
    w.handleMessage(WM_MOUSEMOVE, 0, makeLParam(-3, -1));
    EXPECT_EQ(w.input.mouseX, 65533) << "negative positions read as large unsigned values";
    EXPECT_EQ(w.input.mouseY, 65535);
    w.handleMessage(WM_LBUTTONDOWN, 0, makeLParam(1, 1));
    EXPECT_EQ(w.input.leftClicked, 1);
    EXPECT_EQ(w.input.mouseX, 65533) << "a press does not move the pointer";
    w.handleMessage(WM_RBUTTONDOWN, 0, 0);
    EXPECT_EQ(w.input.rightClicked, 1);
    w.handleMessage(WM_ACTIVATE, 0x10000, 0);
    EXPECT_EQ(w.input.active, 0) << "only the low 16 bits count";
    w.handleMessage(WM_ACTIVATE, 2, 0);
    EXPECT_EQ(w.input.active, 1);
    // Any non-null handle will do here; it makes the clearing by WM_DESTROY visible without
    // creating a real window.
    w.hwnd = &w;
    w.handleMessage(WM_DESTROY, 0, 0);
    EXPECT_EQ(w.input.active, 0);
    EXPECT_EQ(w.hwnd, nullptr);
}

// Posted moves are not merged, unlike pushed pointer motion: two moves and a press take three
// pumps. The press keeps the pointer at 30, 40 although its own lParam says 99, 99.
TEST_F(WindowTest, ThreeQueuedMessagesTakeThreeFrames) {
    EXPECT_EQ(window_.input.active, 1);
    window_.postMessage({WM_MOUSEMOVE, 0, makeLParam(10, 20)});
    window_.postMessage({WM_MOUSEMOVE, 0, makeLParam(30, 40)});
    window_.postMessage({WM_LBUTTONDOWN, 1, makeLParam(99, 99)});
    EXPECT_TRUE(window_.pumpMessages());
    EXPECT_EQ(window_.input.leftClicked, 0);
    EXPECT_TRUE(window_.pumpMessages());
    EXPECT_EQ(window_.input.leftClicked, 0);
    EXPECT_TRUE(window_.pumpMessages());
    EXPECT_EQ(window_.input.leftClicked, 1) << "the press is latched in its own frame";
    EXPECT_EQ(mouseAtClick[0], 30);
    EXPECT_EQ(mouseAtClick[1], 40);
    EXPECT_EQ(dispatched.size(), 3u);
    EXPECT_TRUE(window_.pumpMessages());
    EXPECT_EQ(window_.input.leftClicked, 0) << "latches clear at the next pump";
}

// Five events become three messages: the first two moves merge into 200, 150, the press stands
// alone, and the last two merge into 300, 250. Merging across the press would report the click at
// the wrong place.
TEST_F(WindowTest, PointerMovesMergeButNeverAcrossAButton) {
    int x1, y1, x2, y2, x3, y3;
    window(100, 100, &x1, &y1);
    window(200, 150, &x2, &y2);
    window(300, 250, &x3, &y3);
    platform::pushMouseMotion(x1, y1);
    platform::pushMouseMotion(x2, y2);
    platform::pushMouseButton(true, true, x2, y2);
    platform::pushMouseMotion(x1, y1);
    platform::pushMouseMotion(x3, y3);
    EXPECT_EQ(drain(), 3);
    ASSERT_EQ(dispatched.size(), 3u);
    EXPECT_EQ(dispatched[0].message, static_cast<uint32_t>(WM_MOUSEMOVE));
    EXPECT_EQ(dispatched[0].lParam, makeLParam(200, 150));
    EXPECT_EQ(dispatched[1].message, static_cast<uint32_t>(WM_LBUTTONDOWN));
    EXPECT_EQ(mouseAtClick[0], 200);
    EXPECT_EQ(mouseAtClick[1], 150);
    EXPECT_EQ(dispatched[2].lParam, makeLParam(300, 250));
    EXPECT_EQ(window_.input.mouseX, 300);
    EXPECT_EQ(window_.input.mouseY, 250);
}

// A press message does not move the pointer, so a move to the pressed position has to be
// dispatched first. That makes two frames for one event.
TEST_F(WindowTest, PressWithoutAMoveStillLandsWhereThePointerIs) {
    int x, y;
    window(400, 300, &x, &y);
    platform::pushMouseButton(false, true, x, y);
    EXPECT_EQ(drain(), 2);
    ASSERT_EQ(dispatched.size(), 2u);
    EXPECT_EQ(dispatched[0].message, static_cast<uint32_t>(WM_MOUSEMOVE));
    EXPECT_EQ(dispatched[1].message, static_cast<uint32_t>(WM_RBUTTONDOWN));
    EXPECT_EQ(window_.input.mouseX, 400);
    EXPECT_EQ(window_.input.mouseY, 300);
}

TEST_F(WindowTest, KeysAndTypedCharacters) {
    struct Case {
        const char* name;
        bool key;  // else typed text
        const char* what;
        std::vector<Message> expected;
    };
    // The third value of an expected message is not compared. The bytes C3 A9 decode to 3 * 64 +
    // 41 = 0xE9, which fits a one-byte character; E2 82 AC decodes to 0x20AC, which does not, so
    // no message comes out.
    const std::vector<Case> cases = {
        {"letter key", true, "A", {{WM_KEYDOWN, 'A', 1}}},
        {"digit key", true, "7", {{WM_KEYDOWN, '7', 1}}},
        {"F1", true, "F1", {{WM_KEYDOWN, VK_F1, 1}}},
        {"arrow", true, "Left", {{WM_KEYDOWN, VK_LEFT, 1}}},
        {"Return makes 13", true, "Return", {{WM_KEYDOWN, VK_RETURN, 1}, {WM_CHAR, 13, 1}}},
        {"Backspace makes 8", true, "Backspace", {{WM_KEYDOWN, VK_BACK, 1}, {WM_CHAR, 8, 1}}},
        {"Tab makes 9", true, "Tab", {{WM_KEYDOWN, VK_TAB, 1}, {WM_CHAR, 9, 1}}},
        {"Escape makes 27", true, "Escape", {{WM_KEYDOWN, VK_ESCAPE, 1}, {WM_CHAR, 27, 1}}},
        {"typed text", false, "a B", {{WM_CHAR, 'a', 1}, {WM_CHAR, ' ', 1}, {WM_CHAR, 'B', 1}}},
        {"Latin-1 text", false, "\xC3\xA9", {{WM_CHAR, 0xE9, 1}}},
        {"beyond Latin-1 is dropped", false, "\xE2\x82\xAC", {}},
    };
    for (const Case& c : cases) {
        dispatched.clear();
        if (c.key) {
            platform::pushKey(c.what, true);
        } else {
            platform::pushTextInput(c.what);
        }
        drain();
        ASSERT_EQ(dispatched.size(), c.expected.size()) << c.name;
        for (size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_EQ(dispatched[i].message, c.expected[i].message) << c.name << " #" << i;
            EXPECT_EQ(dispatched[i].wParam, c.expected[i].wParam) << c.name << " #" << i;
        }
        if (c.key) {
            // The first expected message of a key row is its WM_KEYDOWN, so its wParam is the
            // index into keyDown.
            EXPECT_EQ(window_.input.keyDown[c.expected[0].wParam], 1) << c.name;
            platform::pushKey(c.what, false);
            drain();
            EXPECT_EQ(window_.input.keyDown[c.expected[0].wParam], 0) << c.name;
            EXPECT_EQ(dispatched.back().message, static_cast<uint32_t>(WM_KEYUP)) << c.name;
        }
    }
}

TEST_F(WindowTest, FocusChangesActivation) {
    platform::pushFocus(false);
    EXPECT_EQ(drain(), 2);
    EXPECT_EQ(dispatched[0].message, static_cast<uint32_t>(WM_ACTIVATEAPP));
    EXPECT_EQ(dispatched[1].message, static_cast<uint32_t>(WM_ACTIVATE));
    EXPECT_EQ(window_.input.active, 0);
    platform::pushFocus(true);
    drain();
    EXPECT_EQ(window_.input.active, 1);
}

TEST_F(WindowTest, ClosingTheWindowDestroysIt) {
    platform::pushWindowClose();
    EXPECT_TRUE(window_.pumpMessages());
    // Both messages arrive in one pump. Since the procedure records after handling, this order
    // also shows that WM_DESTROY is sent once the WM_CLOSE call has returned, not from inside it.
    ASSERT_EQ(dispatched.size(), 2u);
    EXPECT_EQ(dispatched[0].message, static_cast<uint32_t>(WM_CLOSE));
    EXPECT_EQ(dispatched[1].message, static_cast<uint32_t>(WM_DESTROY));
    EXPECT_FALSE(window_.exists());
    EXPECT_EQ(window_.input.active, 0);
    window_.postMessage({WM_LBUTTONDOWN, 1, 0});
    EXPECT_FALSE(window_.pumpMessages()) << "no window: nothing is dispatched";
    EXPECT_EQ(dispatched.size(), 2u);
    EXPECT_EQ(window_.input.leftClicked, 0);
}
