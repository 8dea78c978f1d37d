#pragma once

#include "FailureGuard.h"

#include <QDialog>

class Desktop;
class QLabel;

/// The about box: the application's picture, name and version, the maker's notice and home page.
class AboutDialog : public QDialog
{
    Q_OBJECT

public:
    static constexpr QSize ClientSize { 547, 636 };

    AboutDialog(Desktop &desktop, FailureReporter reportFailure, QWidget *parent = nullptr);

    /// Fills in the caption and the name-and-version line; they are set again before every showing.
    void setTexts(const QString &caption, const QString &nameAndVersion);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    static constexpr int PictureSide = 512;
    // The lines below the picture as designed; the name and version line is as wide as its text.
    static constexpr QRect NameAndVersionLine { 16, 548, 0, 17 };
    static constexpr QRect MakerLine { 16, 576, 417, 17 };
    static constexpr QRect HomePageLine { 16, 600, 155, 17 };
    static constexpr QRect MadeInLine { 438, 600, 90, 17 };

    /// How much wider and taller than designed the lines need the box in the font at hand.
    QSize linesGrowth() const;
    /// Puts the lines below the picture, each as large as its text needs, and sizes the box to hold them.
    void placeLines();

    /// Gives the home page its colour: navy where it can be read, the palette's link colour where not.
    void colourLink();

    Desktop &m_desktop;
    FailureReporter m_reportFailure;
    QLabel *m_nameAndVersionLabel = nullptr;
    QLabel *m_pictureLabel = nullptr;
    QLabel *m_makerLabel = nullptr;
    QLabel *m_homePageLabel = nullptr;
    QLabel *m_madeInLabel = nullptr;
    int m_raised = 0; // how far the lines below the picture moved up to fit the screen
};
