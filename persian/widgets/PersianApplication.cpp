#include "persian/widgets/PersianApplication.h"

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <QThread>
#include <array>
#include <cerrno>
#include <csignal>
#include <stdexcept>
#include <utility>

#include "persian/widgets/PersianStyle.h"
#include "persian/widgets/PlainMessage.h"

namespace {

constexpr std::array<int, 3> kQuitSignals{SIGTERM, SIGHUP, SIGINT};

// A signal handler may do next to nothing: it writes a byte that the event
// loop reads, and the quitting happens there.
int quitPipe[2] = {-1, -1};
bool quitAsked = false;

void AskToQuit(int) {
  const int saved = errno;
  (void)!::write(quitPipe[1], "q", 1);
  errno = saved;
}

}  // namespace

TPersianApplication::TPersianApplication(int& argc, char** argv, const QString& name, TErrorWording wording)
    : QApplication(argc, argv), wording_(std::move(wording)) {
  setApplicationName(name);
  setLayoutDirection(Qt::RightToLeft);
  setStyle(new TPersianStyle);
  if (::pipe2(quitPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  quitAsked_ = new QSocketNotifier(quitPipe[0], QSocketNotifier::Read, this);
  connect(quitAsked_, &QSocketNotifier::activated, this, [] {
    char drained[16];
    while (::read(quitPipe[0], drained, sizeof drained) > 0) {
    }
    // Every loop of the thread ends, a modal one's and the start-up's too,
    // and none starts after until the main loop.
    quitAsked = true;
    QThread::currentThread()->exit(0);
  });
  struct sigaction quit {};
  quit.sa_handler = AskToQuit;
  sigemptyset(&quit.sa_mask);
  quit.sa_flags = SA_RESTART;
  for (int s : kQuitSignals) {
    struct sigaction before {};
    // Started under nohup: a hang-up stays ignored.
    if (::sigaction(s, nullptr, &before) == 0 && before.sa_handler != SIG_IGN) ::sigaction(s, &quit, nullptr);
  }
}

bool TPersianApplication::QuitAsked() { return quitAsked; }

TPersianApplication::~TPersianApplication() {
  if (!quitAsked_) return;
  delete quitAsked_;
  for (int s : kQuitSignals) {
    struct sigaction before {};
    if (::sigaction(s, nullptr, &before) == 0 && before.sa_handler == AskToQuit) ::signal(s, SIG_DFL);
  }
  ::close(quitPipe[0]);
  ::close(quitPipe[1]);
  quitPipe[0] = quitPipe[1] = -1;
}

QString UncaughtErrorText(const std::exception_ptr& error, const TErrorWording& wording) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    if (wording) {
      if (std::optional<QString> text = wording(e)) return *text;
    }
    return QString::fromLocal8Bit(e.what());
  } catch (...) {
    return QStringLiteral("Unknown error");
  }
}

bool TPersianApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    ShowPlainMessage(UncaughtErrorText(std::current_exception(), wording_));
    return true;
  }
}
