#include "catalogue/CatalogueWindowKit.h"

#include <QHBoxLayout>

NavigationStrip makeNavigationStrip(QWidget* window) {
    NavigationStrip strip{};
    strip.picStatBox = new QWidget(window);
    strip.picStatBox->setObjectName(QStringLiteral("picStatBox"));
    auto* row = new QHBoxLayout(strip.picStatBox);
    row->setContentsMargins(0, 0, 0, 0);
    QWidget* box = strip.picStatBox;
    strip.cmdFirst =
        pictureButton(box, QStringLiteral("cmdFirst"), QStyle::SP_MediaSkipBackward, QStringLiteral("First"));
    strip.cmdPrevious = pictureButton(box, QStringLiteral("cmdPrevious"), QStyle::SP_MediaSeekBackward,
                                      QStringLiteral("Previous"));
    strip.cmdNext =
        pictureButton(box, QStringLiteral("cmdNext"), QStyle::SP_MediaSeekForward, QStringLiteral("Next"));
    strip.cmdLast =
        pictureButton(box, QStringLiteral("cmdLast"), QStyle::SP_MediaSkipForward, QStringLiteral("Last"));
    strip.lblStatus = new QLabel(box);
    strip.lblStatus->setObjectName(QStringLiteral("lblStatus"));
    strip.lblStatus->setAlignment(Qt::AlignCenter);
    strip.lblStatus->setFrameShape(QFrame::StyledPanel);
    row->addWidget(strip.cmdFirst);
    row->addWidget(strip.cmdPrevious);
    row->addWidget(strip.lblStatus, 1);
    row->addWidget(strip.cmdNext);
    row->addWidget(strip.cmdLast);
    return strip;
}
