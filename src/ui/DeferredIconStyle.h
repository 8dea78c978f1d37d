#pragma once

#include <QProxyStyle>

// The desktop's style, with its standard icons made only when one is first drawn. The menu bar asks for the
// icon of its overflow button when it is made; Qt reads that icon's files by telling their format apart by
// content, which opens every image plugin on the system (and the libraries they need) at start-up, for a
// button that shows only when the menu bar is too narrow.
class DeferredIconStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap icon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;
};
