// kestrine-startup-probe: how long a program takes from its launch until a
// window whose title holds the given text is mapped on the X server.
//
//   kestrine-startup-probe TITLE PROGRAM [ARGUMENT...]
//
// Prints the milliseconds, then ends the program. The clock starts just before
// the program is started and stops at the map event, so nothing of this probe's
// own start-up is counted. Needs DISPLAY; the program must not be given a
// window manager's decorations to wait for (an Xvfb without one is right).
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr auto kGiveUpAfter = std::chrono::seconds(60);

std::string WindowTitle(Display* display, Window window) {
  const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::string title;
  if (XGetWindowProperty(display, window, netName, 0, 4096, False, utf8, &type, &format, &count,
                         &after, &data) == Success &&
      data != nullptr) {
    title.assign(reinterpret_cast<char*>(data), count);
    XFree(data);
  }
  if (title.empty()) {
    char* plain = nullptr;
    if (XFetchName(display, window, &plain) != 0 && plain != nullptr) {
      title = plain;
      XFree(plain);
    }
  }
  return title;
}

// Waits for the next event, or returns false when none came within the time left.
bool NextEvent(Display* display, XEvent& event, std::chrono::steady_clock::time_point deadline) {
  while (XPending(display) == 0) {
    const auto left = deadline - std::chrono::steady_clock::now();
    if (left <= std::chrono::steady_clock::duration::zero()) return false;
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(left).count();
    timeval wait{static_cast<time_t>(micros / 1000000), static_cast<suseconds_t>(micros % 1000000)};
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(ConnectionNumber(display), &readable);
    if (select(ConnectionNumber(display) + 1, &readable, nullptr, nullptr, &wait) < 0 &&
        errno != EINTR) {
      return false;
    }
  }
  XNextEvent(display, &event);
  return true;
}

void EndChild(pid_t child) {
  kill(child, SIGTERM);
  int status = 0;
  waitpid(child, &status, 0);
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: kestrine-startup-probe TITLE PROGRAM [ARGUMENT...]\n");
    return 2;
  }
  const std::string wanted = argv[1];
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "kestrine-startup-probe: cannot open the X display \"%s\"\n",
                 std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "");
    return 1;
  }
  const Window root = DefaultRootWindow(display);
  XSelectInput(display, root, SubstructureNotifyMask);
  XSync(display, False);

  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child < 0) {
    std::fprintf(stderr, "kestrine-startup-probe: cannot start %s: %s\n", argv[2],
                 std::strerror(errno));
    return 1;
  }
  if (child == 0) {
    close(ConnectionNumber(display));
    execvp(argv[2], argv + 2);
    std::fprintf(stderr, "kestrine-startup-probe: cannot start %s: %s\n", argv[2],
                 std::strerror(errno));
    _exit(127);
  }

  const auto deadline = start + kGiveUpAfter;
  XEvent event;
  while (NextEvent(display, event, deadline)) {
    Window window = None;
    if (event.type == MapNotify) {
      window = event.xmap.window;
      // A title set after the window is mapped still counts, when it is set.
      XSelectInput(display, window, PropertyChangeMask);
    } else if (event.type == PropertyNotify) {
      window = event.xproperty.window;
    }
    if (window == None || WindowTitle(display, window).find(wanted) == std::string::npos) {
      int status = 0;
      if (waitpid(child, &status, WNOHANG) == child) {
        std::fprintf(stderr, "kestrine-startup-probe: %s ended before showing \"%s\"\n", argv[2],
                     wanted.c_str());
        return 1;
      }
      continue;
    }
    const auto shown = std::chrono::steady_clock::now();
    std::printf("%.1f\n", std::chrono::duration<double, std::milli>(shown - start).count());
    EndChild(child);
    XCloseDisplay(display);
    return 0;
  }
  std::fprintf(stderr, "kestrine-startup-probe: no window titled \"%s\" within %lld s\n",
               wanted.c_str(), static_cast<long long>(kGiveUpAfter.count()));
  EndChild(child);
  return 1;
}
