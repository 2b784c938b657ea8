/*
 * Checks platform::DisplayCheck's verdict in three ways: against combinations of display
 * environment variables, against a real Xvfb server, and through the program binary started with
 * no display at all. init saves the four display variables and cleanup puts them back, so each
 * case may unset and set them freely. findsADisplay makes a temporary runtime directory holding a
 * listening Unix socket named "live", so a Wayland name can point at something real or at nothing.
 * keepsABareXServerFromResetting uses separate xcb clients to plant and then look up an atom while
 * a check is alive. programExitsWithoutDisplay expects exit code 1 and a one-line message.
 */
#include "platform/displaycheck.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstring>

namespace {

// cleanup restores by index into this array, matching the order in which init appended the saved
// values.
const char *const displayVariables[] = {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"};

// A listening Unix socket standing in for a Wayland compositor.
class ListeningSocket {
public:
    explicit ListeningSocket(const QByteArray &path)
    {
        sockaddr_un address = {};
        address.sun_family = AF_UNIX;
        // address is zeroed first, so sun_path ends in a zero byte whenever the path is shorter
        // than the field.
        std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
        m_fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        // True only if socket, bind and listen all succeed; the && chain skips the later calls
        // once one fails.
        m_listening = m_fd >= 0 && ::bind(m_fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0
                      && ::listen(m_fd, 4) == 0;
    }
    ~ListeningSocket() { ::close(m_fd); }
    bool listening() const { return m_listening; }

private:
    int m_fd = -1;
    bool m_listening = false;
};

} // namespace

class TestDisplayCheck : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        for (const char *name : displayVariables)
            m_saved.append(qgetenv(name));
    }
    void cleanup()
    {
        for (int i = 0; i < m_saved.size(); ++i)
            m_saved[i].isNull() ? qunsetenv(displayVariables[i]) : qputenv(displayVariables[i], m_saved[i]);
        // Emptied so the next init appends exactly one value per variable again.
        m_saved.clear();
    }

    void findsADisplay_data()
    {
        // WAYLAND_DISPLAY: "live" names a listening socket in XDG_RUNTIME_DIR,
        // "@live" gives that socket's absolute path, "gone" names nothing.
        QTest::addColumn<QByteArray>("platform");
        QTest::addColumn<QByteArray>("display");
        QTest::addColumn<QByteArray>("wayland");
        QTest::addColumn<bool>("found");
        QTest::newRow("nothing set") << QByteArray() << QByteArray() << QByteArray() << false;
        QTest::newRow("X server not there") << QByteArray() << QByteArray(":4711") << QByteArray() << false;
        QTest::newRow("Wayland socket not there") << QByteArray() << QByteArray() << QByteArray("gone") << false;
        QTest::newRow("Wayland socket") << QByteArray() << QByteArray() << QByteArray("live") << true;
        QTest::newRow("Wayland socket by path") << QByteArray() << QByteArray() << QByteArray("@live") << true;
        QTest::newRow("Wayland socket, X gone") << QByteArray() << QByteArray(":4711") << QByteArray("live") << true;
        QTest::newRow("xcb asked for, nothing set") << QByteArray("xcb") << QByteArray() << QByteArray() << false;
        QTest::newRow("offscreen asked for") << QByteArray("offscreen") << QByteArray() << QByteArray() << true;
    }
    void findsADisplay()
    {
        QFETCH(QByteArray, platform);
        QFETCH(QByteArray, display);
        QFETCH(QByteArray, wayland);
        QFETCH(bool, found);
        QTemporaryDir runtimeDir;
        const QByteArray socketPath = QFile::encodeName(runtimeDir.filePath(QStringLiteral("live")));
        ListeningSocket compositor(socketPath);
        // Without a live socket, the "live" rows would fail for a reason unrelated to the check.
        QVERIFY(compositor.listening());

        // Every variable is cleared first so the host's own display cannot decide the outcome;
        // XDG_RUNTIME_DIR then lets the relative name "live" resolve to the socket.
        for (const char *name : displayVariables)
            qunsetenv(name);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeDir.path()));
        if (!platform.isEmpty())
            qputenv("QT_QPA_PLATFORM", platform);
        if (!display.isEmpty())
            qputenv("DISPLAY", display);
        if (!wayland.isEmpty())
            qputenv("WAYLAND_DISPLAY", wayland == "@live" ? socketPath : wayland);

        const QString problem = platform::DisplayCheck().problem();
        QCOMPARE(problem.isEmpty(), found);
        if (!found)
            QVERIFY2(problem.contains(QLatin1String("graphical display (X11 or Wayland)")), qPrintable(problem));
    }

    // An X server resets when its last client leaves, and a client that
    // connects meanwhile fails. So on a server with no other client the
    // check stays connected while it lives: a client that comes and goes
    // then (as Qt's does around start-up) leaves the server as it was.
    void keepsABareXServerFromResetting()
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty())
            QSKIP("Xvfb is not installed");
        QProcess server;
        // -displayfd 1 makes Xvfb write the display number it picked to standard output once it is
        // ready.
        server.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                            QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                            QStringLiteral("320x240x24")});
        QVERIFY(server.waitForReadyRead(30000));
        // For example, the line "99\n" becomes ":99".
        const QByteArray display = ':' + server.readLine().trimmed();
        for (const char *name : displayVariables)
            qunsetenv(name);
        qputenv("DISPLAY", display);

        const auto markExists = [](bool create) {
            xcb_connection_t *client = xcb_connect(nullptr, nullptr);
            if (xcb_connection_has_error(client)) {
                xcb_disconnect(client);
                return false;
            }
            const char name[] = "QUORVANE_DISPLAY_CHECK_MARK";
            xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
                client, xcb_intern_atom(client, !create, sizeof name - 1, name), nullptr);
            const bool exists = reply && reply->atom != XCB_ATOM_NONE;
            free(reply);
            xcb_disconnect(client);
            return exists;
        };
        {
            // Scoped so the check is destroyed before the server is terminated.
            platform::DisplayCheck check;
            QCOMPARE(check.problem(), QString());
            QVERIFY(markExists(true));
            QVERIFY2(markExists(false), "the server reset while the check was connected");
        }
        server.terminate();
        server.waitForFinished(10000);
    }

    // The program itself says so and exits 1 before Qt starts (Qt would
    // abort with status 134).
    void programExitsWithoutDisplay()
    {
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char *name : displayVariables)
            environment.remove(QString::fromLatin1(name));
        program.setProcessEnvironment(environment);
        program.start(qEnvironmentVariable("QUORVANE_SHOW"), {});
        QVERIFY(program.waitForFinished(60000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 1);
        const QString said = QString::fromLocal8Bit(program.readAllStandardError());
        QVERIFY2(said.startsWith(QLatin1String("quorvane-show: the show needs a graphical display (X11 or Wayland)")),
                 qPrintable(said));
        // A single newline means the message is the program's only line of error output.
        QCOMPARE(said.count(QLatin1Char('\n')), 1);
    }

private:
    QList<QByteArray> m_saved;
};

QTEST_MAIN(TestDisplayCheck)
#include "tst_displaycheck.moc"
