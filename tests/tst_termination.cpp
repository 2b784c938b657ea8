// How the program ends when things come at the worst moment. The watchdog
// ends it when the GUI thread cannot: after a termination signal, or when
// the display's connection closes; each case runs in a child process whose
// GUI thread never returns to its event loop, as when it is deep in a
// decoder. A signal before the event loop exists ends the real program as
// one after its first screen does. Whichever way it ends, the runtime
// folder it made is gone.
#include "platform/runtimedirectory.h"
#include "platform/termination.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <cstddef>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The runtime folders a program left in TMPDIR.
QStringList runtimeFoldersIn(const QString &tmpdir)
{
    return QDir(tmpdir).entryList({QStringLiteral("quorvane-show-*")}, QDir::AllEntries | QDir::Hidden);
}

// A listening Unix socket, at a path or (a name starting with '\0') in the
// abstract namespace; -1 when the name is taken.
int listenAt(const QByteArray &name)
{
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const auto length = socklen_t(offsetof(sockaddr_un, sun_path) + size_t(name.size()));
    if (::bind(fd, reinterpret_cast<sockaddr *>(&address), length) == 0 && ::listen(fd, 4) == 0)
        return fd;
    ::close(fd);
    return -1;
}

// Accepts one connection, or gives up after a minute (the program never came).
int acceptOne(int listening)
{
    pollfd waiting = {listening, POLLIN, 0};
    if (::poll(&waiting, 1, 60000) != 1)
        return -1;
    return ::accept4(listening, nullptr, nullptr, SOCK_CLOEXEC);
}

} // namespace

class tst_Termination : public QObject
{
    Q_OBJECT

private slots:
    void watchdogEndsABusyProgram_data();
    void watchdogEndsABusyProgram();
    void signalBeforeTheFirstWindow_data();
    void signalBeforeTheFirstWindow();
};

void tst_Termination::watchdogEndsABusyProgram_data()
{
    QTest::addColumn<int>("signal");       // 0: the display goes away instead
    QTest::addColumn<bool>("afterFailure");
    QTest::addColumn<int>("status");

    QTest::newRow("SIGTERM") << int(SIGTERM) << false << 0;
    QTest::newRow("SIGINT") << int(SIGINT) << false << 0;
    QTest::newRow("SIGHUP after a picture failure") << int(SIGHUP) << true << 1;
    QTest::newRow("display gone") << 0 << false << 1;
}

void tst_Termination::watchdogEndsABusyProgram()
{
    QFETCH(int, signal);
    QFETCH(bool, afterFailure);
    QFETCH(int, status);

    // The runtime folder the child makes holds a file, as Qt's would, and a
    // link out of it that the removal must not follow.
    QTemporaryDir tmpdir;
    QTemporaryDir outside;
    const QString kept = outside.filePath(QStringLiteral("kept"));
    QVERIFY(QFile(kept).open(QIODevice::WriteOnly));

    int display[2];
    QCOMPARE(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, display), 0);
    int ready[2];
    QCOMPARE(pipe(ready), 0);
    const pid_t child = fork();
    if (child == 0) {
        ::close(display[1]);
        ::close(ready[0]);
        qunsetenv("XDG_RUNTIME_DIR");
        qputenv("TMPDIR", QFile::encodeName(tmpdir.path()));
        new platform::RuntimeDirectory; // left for the watchdog to remove
        const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
        QFile(runtime + QStringLiteral("/qt-file")).open(QIODevice::WriteOnly);
        QFile::link(kept, runtime + QStringLiteral("/link-out"));
        QFile::link(outside.path(), runtime + QStringLiteral("/folder-link-out"));
        platform::handleTerminationSignals([] {}, display[0]);
        if (afterFailure)
            platform::setExitStatus(1);
        const char byte = 1;
        [[maybe_unused]] const auto written = ::write(ready[1], &byte, 1);
        for (;;) // busy: the event loop never runs
            ::pause();
    }
    ::close(display[0]);
    ::close(ready[1]);
    char byte;
    QCOMPARE(::read(ready[0], &byte, 1), 1);
    ::close(ready[0]);
    QCOMPARE(runtimeFoldersIn(tmpdir.path()).size(), 1);

    QElapsedTimer clock;
    clock.start();
    if (signal)
        ::kill(child, signal);
    else
        ::close(display[1]);

    int childStatus = 0;
    while (waitpid(child, &childStatus, WNOHANG) == 0 && clock.elapsed() < 10000)
        QTest::qSleep(10);
    if (signal)
        ::close(display[1]);
    if (!WIFEXITED(childStatus)) {
        ::kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        QFAIL("the program did not end");
    }
    QCOMPARE(WEXITSTATUS(childStatus), status);
    // The normal path had its chance first.
    QVERIFY2(clock.elapsed() >= 300, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(runtimeFoldersIn(tmpdir.path()), QStringList());
    QVERIFY(QFile::exists(kept));
}

// The real program, held where Qt is not built yet or is still being built
// (a display that accepts the connection and never answers), gets SIGTERM:
// before, the signal killed it (status 143). Now the watchdog ends it with
// the status of a signal while the first screen is up, 0, and the runtime
// folder it made is removed.
void tst_Termination::signalBeforeTheFirstWindow_data()
{
    QTest::addColumn<QString>("platform");
    QTest::addColumn<int>("connections"); // the program is held after the last of them

    QTest::newRow("in the display check (X11)") << QStringLiteral("xcb") << 1;
    QTest::newRow("while Qt connects (Wayland)") << QStringLiteral("wayland") << 2;
}

void tst_Termination::signalBeforeTheFirstWindow()
{
    QFETCH(QString, platform);
    QFETCH(int, connections);

    QTemporaryDir tmpdir;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("TMPDIR"), tmpdir.path());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    int listening = -1;
    if (platform == QLatin1String("xcb")) {
        // An X display of a high number in the abstract namespace, where
        // libxcb looks first: nothing in the file system to clean up.
        for (int number = 6000 + getpid() % 3000; listening < 0 && number < 9999; ++number) {
            listening = listenAt(QByteArray("\0/tmp/.X11-unix/X", 17) + QByteArray::number(number));
            environment.insert(QStringLiteral("DISPLAY"), QStringLiteral(":%1").arg(number));
        }
    } else {
        const QString socket = tmpdir.filePath(QStringLiteral("wayland-held"));
        listening = listenAt(QFile::encodeName(socket));
        environment.insert(QStringLiteral("WAYLAND_DISPLAY"), socket);
    }
    QVERIFY(listening >= 0);

    QProcess program;
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(qEnvironmentVariable("QUORVANE_SHOW"), {});
    QVERIFY(program.waitForStarted());
    std::vector<int> accepted;
    for (int i = 0; i < connections; ++i) {
        accepted.push_back(acceptOne(listening));
        QVERIFY2(accepted.back() >= 0, "the program did not connect");
    }
    ::kill(pid_t(program.processId()), SIGTERM);
    const bool ended = program.waitForFinished(10000);
    for (int fd : accepted)
        ::close(fd);
    ::close(listening);
    if (!ended) {
        program.kill();
        program.waitForFinished();
        QFAIL("the program did not end");
    }
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    QCOMPARE(runtimeFoldersIn(tmpdir.path()), QStringList());
}

QTEST_MAIN(tst_Termination)
#include "tst_termination.moc"
