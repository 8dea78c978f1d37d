#pragma once

#include <QLabel>

/// One line along the bottom edge of the preview that shows the file name Return will give. It lies over
/// the photo without moving anything, in the theme's tool-tip colours on a box of its own, so that it
/// reads on a light photo and on a dark one; hidden while it has nothing to say.
class NewNameCaption : public QLabel
{
    Q_OBJECT

public:
    /// Placed over the preview, which it follows as it is resized.
    explicit NewNameCaption(QWidget *preview);

    /// How the line reads: the name Return gives, or a warning to read before Return.
    enum class Tone { Plain, Warning };

    /// Shows the text; an empty text hides the caption. A fuller text, when given, is shown instead while it
    /// fits the line whole.
    void say(const QString &text, Tone tone = Tone::Plain, const QString &fuller = {});
    Tone tone() const { return m_tone; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void placeOnPreview();

    QString m_text; // whole, before it is shortened to the preview's width
    QString m_fuller; // said instead while the preview is wide enough for it
    Tone m_tone = Tone::Plain;
};
