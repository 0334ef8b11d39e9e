// links: xcb
// From starting FALAKIN to its main window on the screen, the wait a user
// sees. It runs on the X display named by DISPLAY (a fresh Xvfb for the
// figures we keep) and watches the display for the main window being
// mapped, so nothing polls beside the program being timed. FALAKIN_EXE
// names the program of another build, timed the same way, for a before and
// an after run one after the other.
#include <benchmark/benchmark.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

namespace {

std::string Program() {
  const char* other = std::getenv("FALAKIN_EXE");
  return other && *other ? other : FALAKIN_PROGRAM;
}

// A demo run folder, as a user's would be, in the temporary folder. It is
// taken away with everything in it when the run of the benchmark ends, the
// timed program failing or the folder's preparing failing included, so that
// measuring time after time leaves nothing behind.
class TRunFolder {
 public:
  TRunFolder() {
    std::error_code error;
    std::string pattern = (std::filesystem::temp_directory_path(error) / "falakin-startup-XXXXXX").string();
    if (error || !mkdtemp(pattern.data())) return;
    made_ = pattern;
    const std::string build = std::filesystem::path(Program()).parent_path().parent_path();
    const std::string command =
        std::string("'") + PREPARE_RUN + "' falakin '" + made_ + "/run' '" + build + "' >/dev/null";
    if (std::system(command.c_str()) == 0) run_ = made_ + "/run";
  }
  ~TRunFolder() {
    std::error_code ignored;
    if (!made_.empty()) std::filesystem::remove_all(made_, ignored);
  }
  TRunFolder(const TRunFolder&) = delete;
  TRunFolder& operator=(const TRunFolder&) = delete;

  // Empty when the folder could not be made.
  const std::string& Run() const { return run_; }

 private:
  std::string made_, run_;
};

// Made once per run of the benchmark and taken away as it ends: a timed
// start's child leaves through _exit, never taking it away under the parent.
const std::string& RunFolder() {
  static const TRunFolder folder;
  return folder.Run();
}

xcb_atom_t Atom(xcb_connection_t* x, const char* name) {
  std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
      xcb_intern_atom_reply(x, xcb_intern_atom(x, 0, uint16_t(std::strlen(name)), name), nullptr), &std::free);
  return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

std::string Property(xcb_connection_t* x, xcb_window_t window, xcb_atom_t property, xcb_atom_t type) {
  std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
      xcb_get_property_reply(x, xcb_get_property(x, 0, window, property, type, 0, 64), nullptr), &std::free);
  if (!reply) return {};
  return std::string(static_cast<const char*>(xcb_get_property_value(reply.get())),
                     size_t(xcb_get_property_value_length(reply.get())));
}

struct TDisplay {
  xcb_connection_t* X = nullptr;
  xcb_atom_t WindowType = XCB_ATOM_NONE, Splash = XCB_ATOM_NONE;

  bool Open() {
    X = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(X)) return false;
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(X)).data;
    const uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(X, screen->root, XCB_CW_EVENT_MASK, &events);
    WindowType = Atom(X, "_NET_WM_WINDOW_TYPE");
    Splash = Atom(X, "_NET_WM_WINDOW_TYPE_SPLASH");
    xcb_flush(X);
    return true;
  }
  ~TDisplay() {
    if (X) xcb_disconnect(X);
  }

  // FALAKIN's main window: of its class and title, not the splash (which
  // carries the program's name too), not a popup or a message.
  bool IsMainWindow(const xcb_map_notify_event_t& mapped) {
    if (mapped.override_redirect) return false;
    const std::string wmClass = Property(X, mapped.window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING);
    if (wmClass.find(std::string("FALAKIN") + '\0') == std::string::npos) return false;
    if (Property(X, mapped.window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING) != "FALAKIN") return false;
    const std::string type = Property(X, mapped.window, WindowType, XCB_ATOM_ATOM);
    return type.find(std::string(reinterpret_cast<const char*>(&Splash), sizeof Splash)) == std::string::npos;
  }

  // Waits for the main window; false when the program ended first.
  bool WaitForMainWindow(pid_t program) {
    pollfd display{xcb_get_file_descriptor(X), POLLIN, 0};
    for (;;) {
      while (xcb_generic_event_t* event = xcb_poll_for_event(X)) {
        const bool found = (event->response_type & 0x7f) == XCB_MAP_NOTIFY &&
                           IsMainWindow(*reinterpret_cast<xcb_map_notify_event_t*>(event));
        std::free(event);
        if (found) return true;
      }
      if (xcb_connection_has_error(X) || waitpid(program, nullptr, WNOHANG) == program) return false;
      poll(&display, 1, 100);
    }
  }
};

// One connection for the whole run, watching every start.
TDisplay* Display() {
  static TDisplay display;
  static const bool open = std::getenv("DISPLAY") && display.Open();
  return open ? &display : nullptr;
}

void BM_StartToMainWindow(benchmark::State& state) {
  TDisplay* display = Display();
  if (!display) {
    state.SkipWithError("no X display (run under Xvfb, as scripts/measure-startup.sh does)");
    return;
  }
  const std::string program = Program();
  const std::string& folder = RunFolder();
  if (folder.empty()) {
    state.SkipWithError("the demo run folder could not be made");
    return;
  }
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
      if (chdir(folder.c_str()) == 0) execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    const bool shown = display->WaitForMainWindow(pid);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    if (!shown) {
      state.SkipWithError("FALAKIN ended before its main window showed");
      return;
    }
    state.SetIterationTime(took.count());
  }
}
BENCHMARK(BM_StartToMainWindow)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
