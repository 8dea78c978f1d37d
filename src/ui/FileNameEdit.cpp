#include "FileNameEdit.h"

#include "Contrast.h"
#include "FileNames.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QCoreApplication>
#include <QFile>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPainter>

#include <optional>

namespace {

// The zoom keys, from the main keys or the keypad; + needs Shift on many layouts, = is the same key without.
std::optional<PreviewZoom::Change> zoomChangeOf(const QKeyEvent &key)
{
    if ((key.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) != Qt::ControlModifier)
        return std::nullopt;
    switch (key.key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        return PreviewZoom::Change::In;
    case Qt::Key_Minus:
        return PreviewZoom::Change::Out;
    case Qt::Key_0:
        return PreviewZoom::Change::Fit;
    default:
        return std::nullopt;
    }
}

// The least contrast a focus indicator needs against what surrounds it, by the web's accessibility
// guidelines.
constexpr double FocusContrast = 3.0;

// The theme's highlight where it stands out from the background enough; else the highlight made lighter on
// a dark background, darker on a light one, until it does.
QColor focusColour(const QPalette &palette, QColor background)
{
    QColor colour = palette.color(QPalette::Active, QPalette::Highlight);
    const bool darkBackground = background.lightnessF() < 0.5;
    for (int step = 0; step < 16 && Contrast::ratio(colour, background) < FocusContrast; ++step)
        colour = darkBackground ? colour.lighter(115) : colour.darker(115);
    if (Contrast::ratio(colour, background) < FocusContrast)
        return palette.color(QPalette::Active, QPalette::WindowText);
    return colour;
}

} // namespace

FileNameEdit::FileNameEdit(QWidget *parent)
    : QLineEdit(parent)
{
    connect(this, &QLineEdit::textEdited, this, [this] { m_edited = true; });
}

void FileNameEdit::setFileName(const QByteArray &name)
{
    setText(FileNames::forEditBox(name, maxLength()));
    m_filledText = text();
    m_filledBytes = name;
    m_edited = false;
}

QByteArray FileNameEdit::fileName() const
{
    if (!m_filledBytes.isEmpty() && text() == m_filledText)
        return m_filledBytes;
    return QFile::encodeName(text());
}

void FileNameEdit::clearFileName()
{
    clear();
    m_filledText.clear();
    m_filledBytes.clear();
    m_edited = false;
}

void FileNameEdit::offerNames(QAbstractItemModel *names)
{
    auto *offer = new QCompleter(names, this);
    offer->setCaseSensitivity(Qt::CaseInsensitive);
    offer->setCompletionMode(QCompleter::PopupCompletion);
    setCompleter(offer);
    // Installed after the completer's own filter, so it sees the list's keys first.
    offer->popup()->installEventFilter(this);
}

bool FileNameEdit::eventFilter(QObject *watched, QEvent *event)
{
    // Return in the list of names: the completer would hand the key to the box, which renames and shows the
    // next photo, and then write its choice into that photo's box. The choice goes in first, here, and the
    // key goes to the box alone.
    if (completer() && watched == completer()->popup() && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            const QModelIndex chosen = completer()->popup()->currentIndex();
            if (chosen.isValid())
                setText(completer()->pathFromIndex(chosen));
            completer()->popup()->hide();
            keyPressEvent(key);
            return true;
        }
    }
    return QLineEdit::eventFilter(watched, event);
}

void FileNameEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    // Back from a menu, a dialog, a box or another window with nothing typed since the photo was shown:
    // the whole name is selected again, so that typing replaces it. A menu opened from the keyboard takes
    // the focus and, with it, the selection.
    if (!m_edited && !text().isEmpty())
        selectAll();
}

void FileNameEdit::paintEvent(QPaintEvent *event)
{
    QLineEdit::paintEvent(event);
    if (!hasFocus())
        return;
    // Some themes draw the focus in a colour close to the panel's (Fusion's dark palette at 1.2 : 1): the
    // box with the keyboard shows it by a frame of two pixels that stands out from the panel around it.
    const QColor around = parentWidget() ? parentWidget()->palette().color(parentWidget()->backgroundRole())
                                         : palette().color(QPalette::Window);
    QPainter painter(this);
    painter.setPen(QPen(focusColour(palette(), around), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
}

bool FileNameEdit::event(QEvent *event)
{
    // Undo and redo take back renames, not typing: the box lets the window's shortcuts have the keys.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo)
            || key->keyCombination() == QKeyCombination(Qt::CTRL | Qt::SHIFT, Qt::Key_Z)) {
            event->ignore();
            return true;
        }
        // The zoom keys come to the box whatever shortcut the window may have on them.
        if (zoomChangeOf(*key)) {
            event->accept();
            return true;
        }
    }
    return QLineEdit::event(event);
}

void FileNameEdit::releaseHeldKeys()
{
    m_holdingKeys = false;
    while (!m_holdingKeys && !m_heldKeys.empty()) {
        const std::unique_ptr<QEvent> key = std::move(m_heldKeys.front());
        m_heldKeys.pop_front();
        // Where the key would have gone when pressed: the list of names takes Down, Up and Return while it
        // is open.
        QObject *receiver = this;
        if (key->type() == QEvent::KeyPress && completer() && completer()->popup()->isVisible())
            receiver = completer()->popup();
        QCoreApplication::sendEvent(receiver, key.get());
    }
}

void FileNameEdit::dropHeldKeys()
{
    m_holdingKeys = false;
    m_heldKeys.clear();
}

void FileNameEdit::keyPressEvent(QKeyEvent *event)
{
    if (m_holdingKeys) {
        m_heldKeys.emplace_back(event->clone());
        return;
    }
    if (const std::optional<PreviewZoom::Change> change = zoomChangeOf(*event)) {
        emit zoomRequested(*change);
        return;
    }
    if (event->key() == Qt::Key_PageDown || event->key() == Qt::Key_PageUp) {
        emit stepRequested(event->key() == Qt::Key_PageDown ? 1 : -1);
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // A suggestion chosen with the arrows is in the box already. The list closes before the rename, or
        // it would put its choice into the next photo's box afterwards.
        if (completer() && completer()->popup()->isVisible())
            completer()->popup()->hide();
        emit submitted();
    }
    const QString typed = event->text();
    if (m_typingRule && !typed.isEmpty()) {
        const QString replaced = m_typingRule(typed);
        if (replaced != typed) {
            insert(replaced);
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void FileNameEdit::inputMethodEvent(QInputMethodEvent *event)
{
    if (m_holdingKeys && !event->commitString().isEmpty()) {
        m_heldKeys.emplace_back(event->clone());
        return;
    }
    // A character composed by an input method or a dead key arrives committed, not typed.
    const QString committed = event->commitString();
    if (m_typingRule && !committed.isEmpty()) {
        const QString replaced = m_typingRule(committed);
        if (replaced != committed)
            event->setCommitString(replaced, event->replacementStart(), event->replacementLength());
    }
    QLineEdit::inputMethodEvent(event);
}
