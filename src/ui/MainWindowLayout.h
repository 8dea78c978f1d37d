#pragma once

#include <QRect>
#include <QSize>

class FileNameEdit;
class PhotoListView;
class PreviewWidget;
class QPushButton;
class QWidget;

// Where the main window's controls stand: the layout code places them from here, and the tests that
// drive the real window find them here.
namespace MainWindowLayout {

/// The client area below the menu bar, at start and at the least.
inline constexpr QSize ClientSize { 884, 564 };
inline constexpr int PanelHeight = 77;
inline constexpr int ListWidth = 229;
inline constexpr int SplitterWidth = 5;

// The bottom panel's controls, from the panel's top-left corner.
inline constexpr QRect NameEdit { 13, 13, 459, 22 };
inline constexpr QRect ExtensionEdit { 483, 13, 93, 22 };
inline constexpr QRect GoButton { 592, 13, 128, 22 };
inline constexpr QRect PreviousButton { 736, 13, 59, 22 };
inline constexpr QRect NextButton { 808, 13, 59, 22 };
inline constexpr QRect PrefixLabel { 13, 47, 41, 17 };
inline constexpr QRect PrefixEdit { 65, 45, 288, 22 };
inline constexpr QRect SuffixLabel { 360, 48, 41, 17 };
inline constexpr QRect SuffixEdit { 408, 45, 288, 22 };
inline constexpr QRect AddImagesButton { 712, 43, 155, 22 };

/// The room below the lowest control and right of the rightmost, as designed.
inline constexpr int PanelBottomMargin = PanelHeight - (PrefixEdit.top() + PrefixEdit.height());
inline constexpr int PanelRightMargin = ClientSize.width() - (NextButton.left() + NextButton.width());

/// The panel's top-left corner within the client area, at the starting size.
inline constexpr QPoint PanelOrigin { 0, ClientSize.height() - PanelHeight };

/// The controls of the client area that the window binds.
struct Controls
{
    QWidget *client = nullptr;
    /// The client area at start and at the least: as designed, larger where the texts need more room.
    QSize clientSize = ClientSize;
    PreviewWidget *preview = nullptr;
    PhotoListView *photoListView = nullptr;
    FileNameEdit *nameEdit = nullptr;
    FileNameEdit *extensionEdit = nullptr;
    FileNameEdit *prefixEdit = nullptr;
    FileNameEdit *suffixEdit = nullptr;
    QPushButton *goButton = nullptr;
    QPushButton *previousButton = nullptr;
    QPushButton *nextButton = nullptr;
    QPushButton *addImagesButton = nullptr;
};

/// For a start given photos: the next window built starts with its preview blank rather than drawing the
/// quick-start picture the first photo would replace at once.
void startBlankForPhotos();
/// Shows the quick-start picture in a preview that shows nothing, as after such a start gave none.
void showQuickStartIfBlank(PreviewWidget *preview);

/// Builds the client area, owned by the window: the preview (showing the quick-start picture) and the
/// photo list side by side, above the bottom panel with the boxes and buttons in their places, each as
/// large as its text needs in the font at hand.
Controls build(QWidget *window);

} // namespace MainWindowLayout
