#include "NewNameCaption.h"

#include <QEvent>

NewNameCaption::NewNameCaption(QWidget *preview)
    : QLabel(preview)
{
    setObjectName(QStringLiteral("newNameCaption"));
    // File names can hold "<" and "&": the text is never markup.
    setTextFormat(Qt::PlainText);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::ToolTipBase);
    setForegroundRole(QPalette::ToolTipText);
    setMargin(3);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Clicks go through to the preview; the name box keeps the focus.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    preview->installEventFilter(this);
    hide();
}

void NewNameCaption::say(const QString &text, Tone tone, const QString &fuller)
{
    m_text = text;
    m_fuller = fuller;
    if (tone != m_tone) {
        m_tone = tone;
        // A warning stands out from the photo and from the plain line alike, light or dark theme: dark text
        // on the amber that desktops give warnings. A palette with no colour set follows the theme again.
        QPalette colours;
        if (tone == Tone::Warning) {
            colours.setColor(QPalette::ToolTipBase, QColor(0xf6, 0xc3, 0x4b));
            colours.setColor(QPalette::ToolTipText, QColor(0x23, 0x1f, 0x20));
        }
        setPalette(colours);
    }
    if (text.isEmpty()) {
        hide();
        return;
    }
    placeOnPreview();
    show();
}

bool NewNameCaption::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        placeOnPreview();
    return QLabel::eventFilter(watched, event);
}

void NewNameCaption::placeOnPreview()
{
    const QWidget *preview = parentWidget();
    const int room = preview->width() - 2 * margin() - 8;
    // A long name loses its start: its end holds the counter and the extension.
    if (!m_fuller.isEmpty() && fontMetrics().horizontalAdvance(m_fuller) <= room)
        setText(m_fuller);
    else
        setText(fontMetrics().elidedText(m_text, Qt::ElideLeft, room));
    const int height = sizeHint().height();
    setGeometry(0, preview->height() - height, preview->width(), height);
}
