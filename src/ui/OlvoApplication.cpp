#include "OlvoApplication.h"

#include "DeferredIconStyle.h"

#include "platform/FileSystem.h"

#include <QFileOpenEvent>

OlvoApplication::OlvoApplication(int &argc, char **argv)
    : QApplication(argc, argv)
    // Before any window: the windows take their texts when they are made.
    , m_translations(Translations::ofEnvironment())
{
    // The desktop's style (or the one asked for with -style), its standard icons made when first drawn.
    setStyle(new DeferredIconStyle(style()->name()));
}

bool OlvoApplication::notify(QObject *receiver, QEvent *event)
{
    // Every handler guards itself; this catches what a handler of Qt's own (a paint, say) lets through.
    bool handled = false;
    runGuarded(m_reportFailure, [&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

bool OlvoApplication::event(QEvent *event)
{
    if (event->type() == QEvent::FileOpen && m_openFiles) {
        const auto *request = static_cast<QFileOpenEvent *>(event);
        m_openFiles({ FileSystem::pathFromFileUrl(request->url()) });
        return true;
    }
    return QApplication::event(event);
}
