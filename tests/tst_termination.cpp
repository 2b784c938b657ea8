// The watchdog that ends the program when the GUI thread cannot: after a
// termination signal, or when the display's connection closes. Each case
// runs in a child process whose GUI thread never returns to its event loop,
// as when it is deep in a decoder.
#include "platform/termination.h"

#include <QElapsedTimer>
#include <QTest>

#include <csignal>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

class tst_Termination : public QObject
{
    Q_OBJECT

private slots:
    void watchdogEndsABusyProgram_data();
    void watchdogEndsABusyProgram();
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

    int display[2];
    QCOMPARE(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, display), 0);
    int ready[2];
    QCOMPARE(pipe(ready), 0);
    const pid_t child = fork();
    if (child == 0) {
        ::close(display[1]);
        ::close(ready[0]);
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
}

QTEST_MAIN(tst_Termination)
#include "tst_termination.moc"
