#include "ApplicationBus.h"
#include "FileNameEdit.h"
#include "Fixtures.h"
#include "MainWindowFixture.h"
#include "MainWindowLayout.h"
#include "NamingSession.h"
#include "XSession.h"

#include <QAbstractNativeEventFilter>
#include <QDBusMessage>
#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QScopeGuard>
#include <QTest>
#include <QThread>

#include <csignal>
#include <cstdlib>
#include <cstring>

#include <xcb/xcb.h>

using Paths = QList<QByteArray>;

namespace {

/// Stands in for a window manager that activates windows on request: says so on the root window of the test's
/// X server, and keeps the requests to activate a window and the startup notification messages sent there.
class WindowManagerWatch : public QAbstractNativeEventFilter
{
public:
    struct Activation
    {
        quint32 window = 0;
        quint32 source = 0; // 1 an application, 2 a task bar or pager
        quint32 time = 0;
    };

    WindowManagerWatch()
        : m_connection(qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection())
        , m_root(xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root)
        , m_supported(atom("_NET_SUPPORTED"))
        , m_activeWindow(atom("_NET_ACTIVE_WINDOW"))
        , m_startupFirst(atom("_NET_STARTUP_INFO_BEGIN"))
        , m_startupNext(atom("_NET_STARTUP_INFO"))
    {
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, m_root, m_supported, XCB_ATOM_ATOM, 32, 1,
                            &m_activeWindow);
        // Added to what Qt watches there already, for this connection.
        xcb_get_window_attributes_reply_t *attributes = xcb_get_window_attributes_reply(
            m_connection, xcb_get_window_attributes(m_connection, m_root), nullptr);
        m_rootEvents = attributes ? attributes->your_event_mask : 0;
        std::free(attributes);
        const quint32 watched
            = m_rootEvents | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &watched);
        xcb_flush(m_connection);
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~WindowManagerWatch() override
    {
        QCoreApplication::instance()->removeNativeEventFilter(this);
        xcb_delete_property(m_connection, m_root, m_supported);
        xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &m_rootEvents);
        xcb_flush(m_connection);
    }

    bool nativeEventFilter(const QByteArray &, void *message, qintptr *) override
    {
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if ((event->response_type & 0x7F) != XCB_CLIENT_MESSAGE)
            return false;
        const auto *client = static_cast<const xcb_client_message_event_t *>(message);
        if (client->type == m_activeWindow && client->format == 32)
            activations.append({ client->window, client->data.data32[0], client->data.data32[1] });
        else if ((client->type == m_startupFirst || client->type == m_startupNext) && client->format == 8)
            startupMessages += QByteArray(reinterpret_cast<const char *>(client->data.data8), 20);
        return false;
    }

    QList<Activation> activations;
    /// The messages' bytes one after another, each ending with a zero.
    QByteArray startupMessages;

private:
    xcb_atom_t atom(const char *name) const
    {
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
            m_connection, xcb_intern_atom(m_connection, false, uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t found = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return found;
    }

    xcb_connection_t *m_connection;
    xcb_window_t m_root;
    xcb_atom_t m_supported;
    xcb_atom_t m_activeWindow;
    xcb_atom_t m_startupFirst;
    xcb_atom_t m_startupNext;
    quint32 m_rootEvents = 0;
};

} // namespace

// One window on the desktop: a later start hands its photos to the program running, over the session bus.
// The test runs on a session bus and an X server of its own; the window's side is served here first, then
// the real program is started twice.
class TestSingleWindow : public QObject
{
    Q_OBJECT

private slots:
    void photosHandedOverAreListedOnceAndTheFirstIsShown_data();
    void photosHandedOverAreListedOnceAndTheFirstIsShown();
    void callsWaitForAWindowOnTheScreen();
    void theNameIsHeldByOneProgramAtATime();
    void actionsAreRefused();
    void theTokenOfAStartGoesWithItsCall_data();
    void theTokenOfAStartGoesWithItsCall();

    void aSecondStartHandsItsPhotosAndAFolderToTheFirst();
    void aSecondStartWithoutPhotosBringsTheFirstToTheFront();
    void aSecondStartHandsOverWithoutADisplayOfItsOwn();
    void aWindowManagerIsAskedAsByATaskBarAndTheLaunchFeedbackEnds();
    void withoutABusEachStartOpensItsOwnWindow();
    void aFirstThatDoesNotAnswerLeavesTheSecondItsOwnWindow();

private:
    /// Calls from a connection of another program's own, on a thread of its own, while this thread's event
    /// loop lets the window answer; what the call returns.
    template<typename Call> static auto fromAnotherProgram(Call call)
    {
        decltype(call(std::declval<const QDBusConnection &>())) result {};
        std::unique_ptr<QThread> caller(QThread::create([&] {
            result = call(QDBusConnection::connectToBus(QDBusConnection::SessionBus, u"another program"_qs));
        }));
        caller->start();
        if (!QTest::qWaitFor([&] { return caller->isFinished(); }, 20000))
            QTest::qFail("the call did not come back", __FILE__, __LINE__);
        caller->wait();
        return result;
    }
    static bool handOver(const Paths &paths, const QVariantMap &platformData = {})
    {
        return fromAnotherProgram([&](const QDBusConnection &connection) {
            return ApplicationBus::handOverToRunningProgram(paths, platformData, connection);
        });
    }

    // Where things are on the screen, from the client area's top-left corner, as the window lays them out.
    static QPoint preview(const QRect &client) { return client.topLeft() + QPoint(300, 200); }
    static QPoint nameBox(const QRect &client)
    {
        return client.topLeft() + MainWindowLayout::PanelOrigin + MainWindowLayout::NameEdit.center();
    }
    static QString focusedWindowTitle()
    {
        return XSession::xdotool({ u"getwindowfocus"_qs, u"getwindowname"_qs });
    }
};

void TestSingleWindow::photosHandedOverAreListedOnceAndTheFirstIsShown_data()
{
    // Names in the test's folder: IMG_0.jpg to IMG_3.jpg, trip/a.jpg, trip/b.jpg and trip/notes.txt beside
    // them, and café.jpg with its é in Latin-1, which is no UTF-8.
    QTest::addColumn<Paths>("listedBefore");
    QTest::addColumn<Paths>("handedOver");
    QTest::addColumn<bool>("relative"); // the names are given as they are, to be read in the test's folder
    QTest::addColumn<Paths>("listedAfter");
    QTest::addColumn<QByteArray>("shown");
    QTest::addColumn<QString>("notFound");

    QTest::newRow("three photos and a folder, after the photo shown")
        << Paths { "IMG_0.jpg" } << Paths { "IMG_3.jpg", "IMG_1.jpg", "trip", "IMG_2.jpg" } << false
        << Paths { "IMG_0.jpg", "IMG_3.jpg", "IMG_1.jpg", "trip/a.jpg", "trip/b.jpg", "IMG_2.jpg" }
        << QByteArray("IMG_3.jpg") << QString();
    QTest::newRow("photos listed already keep their places")
        << Paths { "IMG_0.jpg", "IMG_1.jpg", "IMG_2.jpg" } << Paths { "IMG_1.jpg", "IMG_3.jpg", "IMG_1.jpg" }
        << false << Paths { "IMG_0.jpg", "IMG_1.jpg", "IMG_2.jpg", "IMG_3.jpg" } << QByteArray("IMG_1.jpg")
        << QString();
    QTest::newRow("a folder first, into an empty list")
        << Paths {} << Paths { "trip", "IMG_1.jpg" } << false
        << Paths { "trip/a.jpg", "trip/b.jpg", "IMG_1.jpg" } << QByteArray("trip/a.jpg") << QString();
    QTest::newRow("a photo, then its folder")
        << Paths { "trip/a.jpg" } << Paths { "trip/b.jpg", "trip" } << false
        << Paths { "trip/a.jpg", "trip/b.jpg" } << QByteArray("trip/b.jpg") << QString();
    QTest::newRow("a name that is not UTF-8")
        << Paths { "IMG_0.jpg" } << Paths { "caf\xE9.jpg" } << false << Paths { "IMG_0.jpg", "caf\xE9.jpg" }
        << QByteArray("caf\xE9.jpg") << QString();
    QTest::newRow("names relative to the folder the start was in")
        << Paths {} << Paths { "./IMG_2.jpg", "IMG_1.jpg" } << true << Paths { "IMG_2.jpg", "IMG_1.jpg" }
        << QByteArray("IMG_2.jpg") << QString();
    QTest::newRow("four spellings of one photo")
        << Paths { "trip/a.jpg" }
        << Paths { "trip//a.jpg", "trip/./a.jpg", "trip/../trip/a.jpg", "trip/a.jpg/" } << true
        << Paths { "trip/a.jpg" } << QByteArray("trip/a.jpg") << QString();
    QTest::newRow("a path that names nothing")
        << Paths { "IMG_0.jpg" } << Paths { "gone.jpg", "IMG_1.jpg", "--an-option" } << true
        << Paths { "IMG_0.jpg", "IMG_1.jpg" } << QByteArray("IMG_1.jpg") << u"gone.jpg"_qs;
}

void TestSingleWindow::photosHandedOverAreListedOnceAndTheFirstIsShown()
{
    QFETCH(Paths, listedBefore);
    QFETCH(Paths, handedOver);
    QFETCH(bool, relative);
    QFETCH(Paths, listedAfter);
    QFETCH(QByteArray, shown);
    QFETCH(QString, notFound);

    MainWindowFixture fixture;
    const QColor colours[] = { Qt::gray, Qt::red, Qt::green, Qt::blue };
    for (int i = 0; i < 4; ++i)
        fixture.photo("IMG_" + QByteArray::number(i) + ".jpg", colours[i]);
    fixture.photo("caf\xE9.jpg", Qt::magenta);
    QVERIFY(QDir(fixture.folder.path()).mkdir(u"trip"_qs));
    fixture.photo("trip/b.jpg", Qt::cyan);
    fixture.photo("trip/a.jpg", Qt::yellow);
    Fixtures::writeFile(fixture.folder.path(), "trip/notes.txt", "not a picture");
    const auto inFolder = [&](const Paths &names) {
        Paths paths;
        for (const QByteArray &name : names)
            paths.append(fixture.folder.bytes() + '/' + name);
        return paths;
    };
    if (!listedBefore.isEmpty())
        fixture.addImages(inFolder(listedBefore));

    ApplicationBus bus;
    QVERIFY(bus.takeName());
    bus.setWindow(&fixture.window);
    QObject::connect(&bus, &ApplicationBus::openRequested, &fixture.window,
                     &MainWindow::openFromAnotherStart);
    // Relative names are read in the folder the later start runs in.
    const QString before = QDir::currentPath();
    const auto backHome = qScopeGuard([&] { QDir::setCurrent(before); });
    QVERIFY(QDir::setCurrent(fixture.folder.path()));
    QVERIFY(handOver(relative ? handedOver : inFolder(handedOver)));

    QTRY_COMPARE(fixture.items(), inFolder(listedAfter));
    QTRY_VERIFY(!fixture.window.listingFolders());
    QCOMPARE(fixture.window.naming().currentPhoto(), inFolder({ shown }).first());
    QCOMPARE(fixture.items().at(fixture.currentRow()), inFolder({ shown }).first());
    fixture.waitForPicture();
    // The name box ready: its whole name selected, to be typed over.
    const auto *nameBox = fixture.child<FileNameEdit>("nameEdit");
    QCOMPARE(nameBox->fileName(), shown.mid(shown.lastIndexOf('/') + 1).chopped(4));
    QCOMPARE(nameBox->selectedText(), nameBox->text());
    if (notFound.isEmpty()) {
        QVERIFY(fixture.desktop.messages.isEmpty());
    } else {
        QCOMPARE(fixture.desktop.messages.size(), 1);
        QVERIFY(fixture.desktop.messages.first().text.contains(notFound));
    }
}

void TestSingleWindow::callsWaitForAWindowOnTheScreen()
{
    // Until the window is given, and once it is hidden, a later start is refused and opens its own window.
    MainWindowFixture fixture;
    const QByteArray photo = fixture.photo("IMG_1.jpg", Qt::red);
    ApplicationBus bus;
    QVERIFY(bus.takeName());
    QVERIFY(!handOver({ photo }));
    QVERIFY(!handOver({}));
    bus.setWindow(&fixture.window);
    QObject::connect(&bus, &ApplicationBus::openRequested, &fixture.window,
                     &MainWindow::openFromAnotherStart);
    fixture.window.hide();
    QVERIFY(!handOver({ photo }));
    QTest::qWait(0);
    QCOMPARE(fixture.items(), Paths());
    fixture.window.show();
    QVERIFY(handOver({ photo }));
    QTRY_COMPARE(fixture.items(), Paths({ photo }));
}

void TestSingleWindow::theNameIsHeldByOneProgramAtATime()
{
    const QDBusConnection elsewhere
        = QDBusConnection::connectToBus(QDBusConnection::SessionBus, u"elsewhere"_qs);
    auto first = std::make_unique<ApplicationBus>();
    ApplicationBus second(elsewhere);
    QVERIFY(first->takeName());
    QVERIFY(!second.takeName());
    // The name goes with the program that held it, and the next start takes it.
    first.reset();
    QVERIFY(second.takeName());
}

void TestSingleWindow::actionsAreRefused()
{
    MainWindowFixture fixture;
    ApplicationBus bus;
    QVERIFY(bus.takeName());
    bus.setWindow(&fixture.window);
    QObject::connect(&bus, &ApplicationBus::openRequested, &fixture.window,
                     &MainWindow::openFromAnotherStart);
    const QDBusMessage reply = fromAnotherProgram([](const QDBusConnection &connection) {
        QDBusMessage call
            = QDBusMessage::createMethodCall(ApplicationBus::ServiceName, ApplicationBus::ObjectPath,
                                             u"org.freedesktop.Application"_qs, u"ActivateAction"_qs);
        call << u"quit"_qs << QVariantList() << QVariantMap();
        return connection.call(call, QDBus::Block, 10000);
    });
    QCOMPARE(reply.type(), QDBusMessage::ErrorMessage);
    QCOMPARE(reply.errorName(), u"org.freedesktop.DBus.Error.NotSupported"_qs);
    QVERIFY(reply.errorMessage().contains(u"quit"_qs));
}

void TestSingleWindow::theTokenOfAStartGoesWithItsCall_data()
{
    QTest::addColumn<QByteArray>("startupId");
    QTest::addColumn<QByteArray>("activationToken");
    QTest::addColumn<QVariantMap>("platformData");

    QTest::newRow("none") << QByteArray() << QByteArray() << QVariantMap();
    QTest::newRow("X11") << QByteArray("files-42_TIME1234") << QByteArray()
                         << QVariantMap({ { u"desktop-startup-id"_qs, u"files-42_TIME1234"_qs } });
    QTest::newRow("Wayland") << QByteArray("token-7") << QByteArray("token-7")
                             << QVariantMap({ { u"desktop-startup-id"_qs, u"token-7"_qs },
                                              { u"activation-token"_qs, u"token-7"_qs } });
}

void TestSingleWindow::theTokenOfAStartGoesWithItsCall()
{
    QFETCH(QByteArray, startupId);
    QFETCH(QByteArray, activationToken);
    QFETCH(QVariantMap, platformData);
    const auto restore = qScopeGuard([] {
        qunsetenv("DESKTOP_STARTUP_ID");
        qunsetenv("XDG_ACTIVATION_TOKEN");
    });
    qputenv("DESKTOP_STARTUP_ID", startupId);
    qputenv("XDG_ACTIVATION_TOKEN", activationToken);
    QCOMPARE(ApplicationBus::platformDataOfThisStart(), platformData);
}

void TestSingleWindow::aSecondStartHandsItsPhotosAndAFolderToTheFirst()
{
    XSession session;
    const QString folder = session.folder();
    const QColor colours[] = { Qt::gray, Qt::red, Qt::green, Qt::blue };
    for (int i = 0; i < 4; ++i)
        Fixtures::writeImage(folder, "IMG_" + QByteArray::number(i) + ".jpg", { 800, 600 }, colours[i],
                             "jpeg");
    QVERIFY(QDir(folder).mkdir(u"trip"_qs));
    Fixtures::writeImage(folder, "trip/b.jpg", { 800, 600 }, Qt::cyan, "jpeg");
    Fixtures::writeImage(folder, "trip/a.jpg", { 800, 600 }, Qt::yellow, "jpeg");
    QVERIFY(session.start({ folder + u"/IMG_0.jpg"_qs }));
    const QRect client = session.clientArea();
    QVERIFY(session.waitForColour(preview(client), Qt::gray));

    // Names relative to the folder, as a shell there gives them; one the first lists already, one twice
    // (by itself and in its folder), one spelled three more ways, one that names nothing.
    QProcess &second = session.startAgain({ u"IMG_3.jpg"_qs, u"IMG_1.jpg"_qs, u"trip"_qs, u"IMG_2.jpg"_qs,
                                            u"IMG_0.jpg"_qs, u"trip/b.jpg"_qs, u"trip//b.jpg"_qs,
                                            u"trip/./b.jpg"_qs, u"trip/../trip/b.jpg"_qs, u"gone.jpg"_qs });
    QVERIFY(second.waitForFinished(20000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);

    // The first window says what it could not find, and shows the first photo handed over.
    QVERIFY(session.waitForWindow(u"Ops..."_qs));
    session.key(u"Return"_qs);
    QVERIFY(session.waitForWindowCount(u"Ops..."_qs, 0));
    QVERIFY(session.waitForWindowCount(u"Olvo Photo Renamer"_qs, 1));
    QVERIFY(session.waitForColour(preview(client), Qt::blue));
    // Its name is ready: what is typed replaces it.
    session.giveKeyboardToWindow();
    session.type(u"sea"_qs);
    session.key(u"Return"_qs);
    QVERIFY(QTest::qWaitFor([&] { return QFile::exists(folder + u"/sea.jpg"_qs); }, 5000));
    QVERIFY(!QFile::exists(folder + u"/IMG_3.jpg"_qs));
    QVERIFY(session.waitForColour(preview(client), Qt::red));

    // List > Save list...: every photo once, in the order handed over, after the one listed before.
    session.chooseMenuEntry(0, 2);
    QVERIFY(session.waitForWindow(u"Save As"_qs));
    session.type(folder + u"/list.txt"_qs);
    session.key(u"Return"_qs);
    QVERIFY(QTest::qWaitFor([&] { return QFile::exists(folder + u"/list.txt"_qs); }, 5000));
    const QByteArray at = QFile::encodeName(folder) + '/';
    QCOMPARE(Fixtures::readFile(at + "list.txt"),
             at + "IMG_0.jpg\n" + at + "IMG_1.jpg\n" + at + "trip/a.jpg\n" + at + "trip/b.jpg\n" + at
                 + "IMG_2.jpg\n");
}

void TestSingleWindow::aSecondStartWithoutPhotosBringsTheFirstToTheFront()
{
    XSession session;
    QVERIFY(session.start());
    const QRect client = session.clientArea();

    // Another window over it, with the keyboard.
    QWidget other;
    other.setWindowTitle(u"Another window"_qs);
    other.setPalette(QPalette(Qt::magenta));
    other.setAutoFillBackground(true);
    other.setGeometry(session.windowArea());
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    XSession::xdotool(
        { u"search"_qs, u"--name"_qs, u"^Another window$"_qs, u"windowfocus"_qs, u"--sync"_qs });
    QCOMPARE(focusedWindowTitle(), u"Another window"_qs);
    QVERIFY(session.waitForColour(preview(client), Qt::magenta));

    QProcess &second = session.startAgain({});
    QVERIFY(second.waitForFinished(20000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(focusedWindowTitle(), u"Olvo Photo Renamer"_qs, 10000);
    QVERIFY(QTest::qWaitFor(
        [&] {
            return !XSession::colourIsNear(session.screenshot().pixelColor(preview(client)), Qt::magenta);
        },
        10000));
    QVERIFY(session.waitForWindowCount(u"Olvo Photo Renamer"_qs, 1));
}

void TestSingleWindow::aSecondStartHandsOverWithoutADisplayOfItsOwn()
{
    // The hand-over comes before anything of a window: a start that could not open one hands over all the
    // same.
    XSession session;
    const QByteArray photo
        = Fixtures::writeImage(session.folder(), "IMG_1.jpg", { 800, 600 }, Qt::red, "jpeg");
    QVERIFY(session.start());
    const QRect client = session.clientArea();
    session.setEnvironmentVariable(u"QT_QPA_PLATFORM"_qs, u"no-such-platform"_qs);
    QProcess &second = session.startAgain({ QFile::decodeName(photo) });
    QVERIFY(second.waitForFinished(20000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QVERIFY(session.waitForColour(preview(client), Qt::red));
    QVERIFY(session.waitForWindowCount(u"Olvo Photo Renamer"_qs, 1));
}

void TestSingleWindow::aWindowManagerIsAskedAsByATaskBarAndTheLaunchFeedbackEnds()
{
    XSession session;
    QVERIFY(session.start());
    const QString window
        = XSession::xdotool({ u"search"_qs, u"--onlyvisible"_qs, u"--name"_qs, u"^Olvo Photo Renamer$"_qs });
    WindowManagerWatch manager;

    // Started from a launcher that gave it a startup id, as a desktop entry with StartupNotify starts it.
    session.setEnvironmentVariable(u"DESKTOP_STARTUP_ID"_qs, u"launcher-1234-0_TIME4242"_qs);
    QProcess &second = session.startAgain({});
    QVERIFY(second.waitForFinished(20000));
    QCOMPARE(second.exitCode(), 0);
    QTRY_COMPARE(manager.activations.size(), 1);
    QCOMPARE(manager.activations.first().window, window.toUInt());
    QCOMPARE(manager.activations.first().source, 2u);
    QCOMPARE(manager.activations.first().time, 4242u);
    QTRY_VERIFY(manager.startupMessages.contains('\0'));
    QCOMPARE(manager.startupMessages.left(manager.startupMessages.indexOf('\0')),
             QByteArray("remove: ID=launcher-1234-0_TIME4242"));
}

void TestSingleWindow::withoutABusEachStartOpensItsOwnWindow()
{
    XSession session;
    session.setEnvironmentVariable(u"DBUS_SESSION_BUS_ADDRESS"_qs,
                                   u"unix:path="_qs + session.folder() + u"/no-bus-here"_qs);
    const QByteArray photo
        = Fixtures::writeImage(session.folder(), "IMG_1.jpg", { 800, 600 }, Qt::red, "jpeg");
    QVERIFY(session.start());
    QProcess &second = session.startAgain({ QFile::decodeName(photo) });
    QVERIFY(session.waitForWindowCount(u"Olvo Photo Renamer"_qs, 2));
    QCOMPARE(second.state(), QProcess::Running);
    // The second window, over the first, shows its photo.
    QVERIFY(session.waitForColour(preview(session.clientArea()), Qt::red));
}

void TestSingleWindow::aFirstThatDoesNotAnswerLeavesTheSecondItsOwnWindow()
{
    XSession session;
    const QByteArray photo
        = Fixtures::writeImage(session.folder(), "IMG_1.jpg", { 800, 600 }, Qt::red, "jpeg");
    QVERIFY(session.start());
    const QRect client = session.clientArea();
    const QColor empty = session.screenshot().pixelColor(preview(client));
    // The first holds the name but answers nothing: stopped, as a program that hangs.
    const pid_t first = pid_t(session.processId());
    QCOMPARE(::kill(first, SIGSTOP), 0);
    const auto goOn = qScopeGuard([first] { ::kill(first, SIGCONT); });

    QProcess &second = session.startAgain({ QFile::decodeName(photo) });
    QVERIFY(session.waitForWindowCount(u"Olvo Photo Renamer"_qs, 2));
    QCOMPARE(second.state(), QProcess::Running);
    QVERIFY(!XSession::colourIsNear(empty, Qt::red));
    QVERIFY(session.waitForColour(preview(client), Qt::red));
}

QTEST_MAIN(TestSingleWindow)
#include "tst_singlewindow.moc"
