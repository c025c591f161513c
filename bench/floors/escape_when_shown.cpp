// SPDX-License-Identifier: Apache-2.0
// escape_when_shown PROGRAM [ARGUMENT...]: runs a program with windows on the
// X display that DISPLAY names and, as soon as a window of it holds the
// keyboard focus, presses Esc in it, as a user who opened the window to
// look at it and leave. Prints "milliseconds peak-kilobytes exit-code": the
// time from the program's start to its end and its peak resident memory.
// The window's own work before it reads its keys (a picker fills its tree
// when it is first activated) is in that time; a program that is not done
// after two minutes is killed.
#include <xcb/xcb.h>

#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>

extern char **environ;

namespace {

constexpr xcb_keysym_t kEscapeKeysym = 0xff1b;
constexpr auto kPatience = std::chrono::minutes(2);

template<class Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

xcb_keycode_t escapeKeycode(xcb_connection_t *x)
{
    const xcb_setup_t *setup = xcb_get_setup(x);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    const ReplyPtr<xcb_get_keyboard_mapping_reply_t> mapping(
        xcb_get_keyboard_mapping_reply(
            x, xcb_get_keyboard_mapping(x, setup->min_keycode, xcb_keycode_t(count)), nullptr),
        &std::free);
    if (!mapping)
        return 0;
    const xcb_keysym_t *keysyms = xcb_get_keyboard_mapping_keysyms(mapping.get());
    for (int code = 0; code < count; ++code)
        for (int level = 0; level < mapping->keysyms_per_keycode; ++level)
            if (keysyms[code * mapping->keysyms_per_keycode + level] == kEscapeKeysym)
                return xcb_keycode_t(setup->min_keycode + code);
    return 0;
}

// The window that holds the keyboard focus, none while the root does.
xcb_window_t focusedWindow(xcb_connection_t *x, xcb_window_t root)
{
    const ReplyPtr<xcb_get_input_focus_reply_t> focus(
        xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr), &std::free);
    if (!focus || focus->focus == root || focus->focus <= XCB_INPUT_FOCUS_POINTER_ROOT)
        return XCB_NONE;
    return focus->focus;
}

void sendKey(xcb_connection_t *x, xcb_window_t root, xcb_window_t window, xcb_keycode_t key)
{
    for (const std::uint8_t type : {XCB_KEY_PRESS, XCB_KEY_RELEASE}) {
        xcb_key_press_event_t event{};
        event.response_type = type;
        event.detail = key;
        event.time = XCB_CURRENT_TIME;
        event.root = root;
        event.event = window;
        event.child = XCB_NONE;
        event.same_screen = 1;
        xcb_send_event(x, 0, window, type == XCB_KEY_PRESS ? XCB_EVENT_MASK_KEY_PRESS
                                                           : XCB_EVENT_MASK_KEY_RELEASE,
                       reinterpret_cast<const char *>(&event));
    }
    xcb_flush(x);
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: escape_when_shown PROGRAM [ARGUMENT...]\n");
        return 2;
    }
    xcb_connection_t *x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x)) {
        std::fprintf(stderr, "escape_when_shown: no X display\n");
        return 2;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    const xcb_keycode_t escape = escapeKeycode(x);
    // Whatever held the focus before the program started is not its window.
    xcb_set_input_focus(x, XCB_INPUT_FOCUS_POINTER_ROOT, XCB_INPUT_FOCUS_POINTER_ROOT,
                        XCB_CURRENT_TIME);
    xcb_flush(x);

    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    if (posix_spawnp(&child, argv[1], nullptr, nullptr, argv + 1, environ) != 0) {
        std::perror(argv[1]);
        return 2;
    }
    bool pressed = false;
    int status = 0;
    rusage usage{};
    while (wait4(child, &status, WNOHANG, &usage) == 0) {
        if (std::chrono::steady_clock::now() - start > kPatience) {
            kill(child, SIGKILL);
            wait4(child, &status, 0, &usage);
            std::fprintf(stderr, "escape_when_shown: %s was not done in time\n", argv[1]);
            return 3;
        }
        if (!pressed) {
            if (const xcb_window_t window = focusedWindow(x, root)) {
                sendKey(x, root, window, escape);
                pressed = true;
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(pressed ? 200 : 500));
    }
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("%.1f %ld %d\n", ms, usage.ru_maxrss,
                WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
    xcb_disconnect(x);
    return 0;
}
