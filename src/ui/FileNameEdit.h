#pragma once

#include "PreviewZoom.h"

#include <QAbstractItemModel>
#include <QByteArray>
#include <QLineEdit>

#include <deque>
#include <functional>
#include <memory>

/// An edit box for a part of a file name. Filled from a name's bytes, it gives those very bytes back
/// while its text is unchanged, so a name that is not valid UTF-8 survives a rename that keeps it.
class FileNameEdit : public QLineEdit
{
    Q_OBJECT

public:
    /// What to insert for text the user typed or an input method committed.
    using TypingRule = std::function<QString(const QString &typed)>;

    explicit FileNameEdit(QWidget *parent = nullptr);

    /// Shows the name (its start, when it is longer than the box holds) and remembers its bytes.
    void setFileName(const QByteArray &name);
    /// The text as file-name bytes.
    QByteArray fileName() const;
    /// Empties the box and forgets the bytes it was filled from.
    void clearFileName();
    /// True when the user has typed, pasted or deleted in the box since the program last filled it.
    bool editedSinceFilled() const { return m_edited; }

    /// Offers the names under the box as the user types (Down and Up choose one). Return takes the one
    /// chosen, or what was typed when none is, and the list never writes into the box after it.
    void offerNames(QAbstractItemModel *names);

    /// Applies the rule to typed text from now on; pasted text and text set by the program are left alone.
    void setTypingRule(TypingRule rule) { m_typingRule = std::move(rule); }

    /// From now on the keys pressed in the box wait, in order, instead of going to it: they belong to a
    /// photo not yet in front of the user.
    void holdKeys() { m_holdingKeys = true; }
    /// Lets the keys that waited go to the box, in order, until one of them makes it hold keys again.
    void releaseHeldKeys();
    /// Forgets the keys that waited, and takes keys again.
    void dropHeldKeys();

signals:
    /// Return, with any modifier, or the keypad's Enter was pressed; the key then goes on to the box.
    void submitted();
    /// Page Down (+1) or Page Up (-1) was pressed: the user asks for the next or previous photo.
    void stepRequested(int step);
    /// Ctrl with + (or =, the same key without Shift), - or 0 was pressed: the user asks to look closer at
    /// the photo, less close, or at all of it again.
    void zoomRequested(PreviewZoom::Change change);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_filledText;
    QByteArray m_filledBytes;
    bool m_edited = false;
    TypingRule m_typingRule;
    bool m_holdingKeys = false;
    std::deque<std::unique_ptr<QEvent>> m_heldKeys;
};
