#include "PlaceholderPicture.h"

#include "ApplicationIcon.h"

#include "ProgramInfo.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace PlaceholderPicture {

namespace {

// The texts the user reads, for translation.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(PlaceholderPicture)
};

constexpr QColor StepGreen(118, 245, 91);
constexpr QColor StepAmber(255, 204, 0);
constexpr QColor BadgeBlue(59, 130, 246);

QFont fontOfPixels(int pixels, bool bold)
{
    QFont font;
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// The widest of the lines, at the largest size up to the given one that fits the width: the fonts at
// hand differ from machine to machine. Text grows about in step with its size, so the search starts at the
// size that the widest line at the given size foretells.
QFont fontFitting(const QStringList &lines, int width, int pixels, bool bold)
{
    QFont font = fontOfPixels(pixels, bold);
    const auto fits = [&](int size) {
        font.setPixelSize(size);
        const QFontMetrics metrics(font);
        return std::all_of(lines.begin(), lines.end(),
                           [&](const QString &line) { return metrics.horizontalAdvance(line) <= width; });
    };
    int widest = 0;
    {
        const QFontMetrics metrics(font);
        for (const QString &line : lines)
            widest = std::max(widest, metrics.horizontalAdvance(line));
    }
    int size = widest > width ? std::max(9, pixels * width / widest) : pixels;
    while (size < pixels && fits(size + 1))
        ++size;
    while (size > 9 && !fits(size))
        --size;
    font.setPixelSize(size);
    return font;
}

// The program's icon of the fewest pixels that still has as many as it is drawn with: the start-up draws
// this picture at the size of the preview, where the largest icon took longer to read and reduce than all
// the text.
QImage iconOfAtLeast(int pixels)
{
    for (const int side : { 128, 512 }) {
        if (side >= pixels || side == 512)
            return resourcePng(QStringLiteral(":/icons/olvo-%1.png").arg(side));
    }
    return {};
}

} // namespace

QImage render(QSize size)
{
    QImage picture(size.expandedTo({ 1, 1 }), QImage::Format_RGB32);
    picture.fill(Qt::black);
    QPainter painter(&picture);
    // Laid out on the picture's own 1680 x 1260, drawn at the size asked for.
    painter.scale(qreal(picture.width()) / Size.width(), qreal(picture.height()) / Size.height());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);

    // The heading: badge, application name, icon.
    const QRect badge(90, 60, 180, 180);
    painter.setPen(Qt::NoPen);
    painter.setBrush(BadgeBlue);
    painter.drawEllipse(badge);
    painter.setPen(Qt::white);
    painter.setFont(fontOfPixels(58, true));
    painter.drawText(badge, Qt::AlignCenter, QStringLiteral("olvo"));

    painter.setFont(fontFitting({ ProgramInfo::applicationName() }, 1110, 104, true));
    painter.drawText(QRect(300, 60, 1110, 180), Qt::AlignLeft | Qt::AlignVCenter,
                     ProgramInfo::applicationName());
    painter.drawImage(QRect(1440, 60, 180, 180), iconOfAtLeast(180 * picture.width() / Size.width()));

    // The four steps, then the two hints.
    const QStringList steps {
        Text::tr("1: Click List menu > Add images"),
        Text::tr("2: Select first image, type the new name and press RETURN"),
        Text::tr("3: Next image now. Just type and press return..."),
        Text::tr("4: Repeat this until all images are done. So easy!"),
    };
    painter.setFont(fontFitting(steps, 1460, 56, true));
    int top = 360;
    for (const QString &step : steps) {
        painter.setPen(step == steps.last() ? StepAmber : StepGreen);
        painter.drawText(QRect(110, top, 1460, 80), Qt::AlignLeft | Qt::AlignVCenter, step);
        top += 100;
    }

    painter.setPen(Qt::white);
    painter.setFont(fontOfPixels(38, false));
    top += 60;
    for (const QString &hint :
         { Text::tr("You can type the same name for as many images as you want. Numbers will be added to "
                    "the end of the name."),
           Text::tr("You can set a prefix and a suffix (optional), so you don't have to type everytime "
                    "the same text.") }) {
        const QRect area(110, top, 1460, 140);
        painter.drawText(area, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, hint);
        top += 140;
    }

    painter.setFont(fontOfPixels(26, false));
    painter.drawText(QRect(0, 1180, 1630, 50), Qt::AlignRight | Qt::AlignVCenter, ProgramInfo::makerNotice());
    return picture;
}

} // namespace PlaceholderPicture
