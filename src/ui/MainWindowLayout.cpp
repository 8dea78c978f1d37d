#include "MainWindowLayout.h"

#include "FileNameEdit.h"
#include "PhotoListView.h"
#include "PlaceholderPicture.h"
#include "PreviewWidget.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTimer>
#include <QVBoxLayout>

namespace MainWindowLayout {

namespace {

// The quick-start picture drawn at the size given, never larger than its own.
Picture placeholderAt(QSize pixels)
{
    return { PlaceholderPicture::render(pixels.boundedTo(PlaceholderPicture::Size)),
             PlaceholderPicture::Size,
             {} };
}

// The size the quick-start picture is first drawn at: as fitted into the preview at the start.
QSize firstPlaceholderSize()
{
    const QSize area(ClientSize.width() - ListWidth - SplitterWidth, ClientSize.height() - PanelHeight);
    return PlaceholderPicture::Size.scaled(area, Qt::KeepAspectRatio).boundedTo(PlaceholderPicture::Size);
}

// Whether the next window built starts with its preview blank, as photos are coming.
bool startBlank = false;

// The quick-start picture, drawn at the size the preview starts with, and drawn again, sharp, when the
// preview grows beyond that, a moment after it stops growing.
void showPlaceholder(PreviewWidget *preview)
{
    // A start given photos shows the first of them instead: showQuickStartIfBlank() shows the picture when
    // none could be.
    if (!std::exchange(startBlank, false))
        preview->showPicture(placeholderAt(firstPlaceholderSize()));
    auto *redraw = new QTimer(preview);
    redraw->setSingleShot(true);
    redraw->setInterval(200);
    QObject::connect(preview, &PreviewWidget::sharperPictureWanted, redraw, qOverload<>(&QTimer::start));
    QObject::connect(redraw, &QTimer::timeout, preview, [preview] {
        // Only while the placeholder is shown: a photo has a file, the placeholder none.
        const Picture &shown = preview->picture();
        if (shown.size != PlaceholderPicture::Size || shown.source != FileSystem::FileIdentity {})
            return;
        preview->showPicture(
            placeholderAt((QSizeF(preview->drawnSize()) * preview->devicePixelRatioF()).toSize()));
    });
}

// The texts the user reads, for translation.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(MainWindow)
};

template<typename Widget> Widget *placed(Widget *widget, const char *name, QRect geometry)
{
    widget->setObjectName(QLatin1StringView(name));
    widget->setGeometry(geometry);
    return widget;
}

// The size a control needs for its text in its own font, and never less than designed.
QSize neededSize(QWidget *control, QSize designed)
{
    const QFontMetrics metrics = control->fontMetrics();
    QStyle *style = control->style();
    if (auto *label = qobject_cast<QLabel *>(control))
        return designed.expandedTo(label->sizeHint());
    if (auto *button = qobject_cast<QPushButton *>(control)) {
        // The style's frame and padding around the caption, as at the designed size.
        QStyleOptionButton option;
        option.initFrom(button);
        option.rect = QRect(QPoint(), designed);
        option.text = button->text();
        const QSize caption = style->subElementRect(QStyle::SE_PushButtonContents, &option, button).size();
        return designed.expandedTo(metrics.size(Qt::TextShowMnemonic, button->text()) + designed - caption);
    }
    // An edit box keeps its width, as its text scrolls, and needs a line's height inside its frame and the
    // margin of a pixel above and below that QLineEdit keeps.
    const int frame = style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, control);
    return { designed.width(), std::max(designed.height(), metrics.height() + 2 * frame + 2) };
}

struct Designed
{
    QWidget *control;
    QRect place;
};

// Places the panel's rows as designed where the texts fit. A control whose text needs more room grows to
// the right, moving what stands to its right by as much; a row grows down by what its tallest control
// needs, its boxes and buttons with it, its labels centred, and moves the rows below. Returns the panel's
// lowest bottom edge.
int placeRows(std::initializer_list<std::initializer_list<Designed>> rows)
{
    int down = 0;
    int lowest = 0;
    for (const auto &row : rows) {
        QList<QSize> needed;
        int rowGrowth = 0;
        for (const Designed &item : row) {
            needed.append(neededSize(item.control, item.place.size()));
            rowGrowth = std::max(rowGrowth, needed.last().height() - item.place.height());
        }
        int right = 0; // how far the control to the left grew past its designed right edge
        for (qsizetype index = 0; index < needed.size(); ++index) {
            const Designed &item = std::data(row)[index];
            QRect place(item.place.topLeft() + QPoint(right, down), needed[index]);
            if (qobject_cast<QLabel *>(item.control))
                place.translate(0, (rowGrowth - (needed[index].height() - item.place.height())) / 2);
            else
                place.setHeight(item.place.height() + rowGrowth);
            item.control->setGeometry(place);
            right = place.right() - item.place.right();
            lowest = std::max(lowest, place.bottom() + 1);
        }
        down += rowGrowth;
    }
    return lowest;
}

} // namespace

void startBlankForPhotos()
{
    startBlank = true;
}

void showQuickStartIfBlank(PreviewWidget *preview)
{
    if (preview->picture().isEmpty())
        preview->showPicture(placeholderAt(firstPlaceholderSize()));
}

Controls build(QWidget *window)
{
    Controls controls;
    controls.client = new QWidget(window);
    auto *column = new QVBoxLayout(controls.client);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *splitter = new QSplitter(Qt::Horizontal, controls.client);
    splitter->setObjectName(QStringLiteral("splitter"));
    splitter->setHandleWidth(SplitterWidth);
    splitter->setChildrenCollapsible(false);
    controls.preview = new PreviewWidget(splitter);
    controls.preview->setObjectName(QStringLiteral("preview"));
    showPlaceholder(controls.preview);
    controls.photoListView = new PhotoListView(splitter);
    controls.photoListView->setObjectName(QStringLiteral("photoList"));
    splitter->addWidget(controls.preview);
    splitter->addWidget(controls.photoListView);
    // Extra room goes to the preview; the list keeps its width until the splitter is dragged.
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 0);
    splitter->setSizes({ ClientSize.width() - ListWidth - SplitterWidth, ListWidth });

    // The bottom row keeps its distance to the panel's left and top edges: fixed places, no layout.
    auto *panel = new QWidget(controls.client);
    panel->setObjectName(QStringLiteral("panel"));
    panel->setFixedHeight(PanelHeight);
    const auto button = [panel](const QString &caption, const char *name, QRect place) {
        auto *created = placed(new QPushButton(caption, panel), name, place);
        // No focus from a click, so typing in the name box goes on after "<<" or ">>".
        created->setFocusPolicy(Qt::TabFocus);
        return created;
    };
    const auto label = [panel](const QString &caption, const char *name, QRect place, QWidget *box) {
        auto *created = placed(new QLabel(caption, panel), name, place);
        created->setBuddy(box);
        return created;
    };
    controls.nameEdit = placed(new FileNameEdit(panel), "nameEdit", NameEdit);
    QObject::connect(controls.nameEdit, &FileNameEdit::zoomRequested, controls.preview, &PreviewWidget::zoom);
    controls.extensionEdit = placed(new FileNameEdit(panel), "extensionEdit", ExtensionEdit);
    controls.goButton = button(Text::tr("Go!"), "goButton", GoButton);
    controls.previousButton = button(Text::tr("<<"), "previousButton", PreviousButton);
    controls.nextButton = button(Text::tr(">>"), "nextButton", NextButton);
    controls.prefixEdit = placed(new FileNameEdit(panel), "prefixEdit", PrefixEdit);
    QLabel *prefixLabel = label(Text::tr("Prefix:"), "prefixLabel", PrefixLabel, controls.prefixEdit);
    controls.suffixEdit = placed(new FileNameEdit(panel), "suffixEdit", SuffixEdit);
    QLabel *suffixLabel = label(Text::tr("Suffix:"), "suffixLabel", SuffixLabel, controls.suffixEdit);
    controls.addImagesButton = button(Text::tr("Add images..."), "addImagesButton", AddImagesButton);
    const int lowest = placeRows({ { { controls.nameEdit, NameEdit },
                                     { controls.extensionEdit, ExtensionEdit },
                                     { controls.goButton, GoButton },
                                     { controls.previousButton, PreviousButton },
                                     { controls.nextButton, NextButton } },
                                   { { prefixLabel, PrefixLabel },
                                     { controls.prefixEdit, PrefixEdit },
                                     { suffixLabel, SuffixLabel },
                                     { controls.suffixEdit, SuffixEdit },
                                     { controls.addImagesButton, AddImagesButton } } });
    panel->setFixedHeight(std::max(PanelHeight, lowest + PanelBottomMargin));
    int rightmost = 0;
    for (const QWidget *control : panel->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        rightmost = std::max(rightmost, control->geometry().right() + 1);
    controls.clientSize = ClientSize.expandedTo(
        { rightmost + PanelRightMargin, ClientSize.height() + panel->height() - PanelHeight });

    // What a screen reader says: the boxes have no label of their own, and "<<" says nothing aloud.
    const std::pair<QWidget *, QString> spoken[] = {
        { controls.nameEdit, Text::tr("Name") },
        { controls.extensionEdit, Text::tr("Extension") },
        { controls.prefixEdit, Text::tr("Prefix") },
        { controls.suffixEdit, Text::tr("Suffix") },
        { controls.goButton, Text::tr("Rename") },
        { controls.previousButton, Text::tr("Previous photo") },
        { controls.nextButton, Text::tr("Next photo") },
        { controls.photoListView, Text::tr("Photos") },
        { controls.preview, Text::tr("Photo") },
    };
    for (const auto &[widget, name] : spoken)
        widget->setAccessibleName(name);

    column->addWidget(splitter, 1);
    column->addWidget(panel);

    QWidget *previous = controls.nameEdit;
    for (QWidget *next : std::initializer_list<QWidget *> {
             controls.extensionEdit, controls.goButton, controls.previousButton, controls.nextButton,
             controls.prefixEdit, controls.suffixEdit, controls.addImagesButton, controls.photoListView }) {
        QWidget::setTabOrder(previous, next);
        previous = next;
    }
    return controls;
}

} // namespace MainWindowLayout
