#pragma once

#include <QColor>
#include <QHash>
#include <QList>
#include <QRect>
#include <QString>

/// A skin face description: what the generator paints under the elements of
/// a skin control file. One command a line, fields separated by blanks, text
/// in double quotes, "#" starts a comment:
///
///   body    R G B  R G B  radius     window body, vertical gradient
///   panel   X Y W H  R G B           a recessed display panel
///   groove  X Y W H                  a slider groove
///   text    X Y SIZE R G B "text" [bold] [right]
///   label   N "text"                 caption of button N (else its icon)
///   lcd     R G B  R G B             font cells: background, lit colour
///   button  R G B  R G B             button face: top and bottom colour
///   accent  R G B                    icon colour of a pressed button
struct FaceFile {
    struct Panel {
        QRect rect;
        QColor colour;
    };
    struct Text {
        QPoint at;
        int size = 8;
        QColor colour;
        QString text;
        bool bold = false;
        bool right = false;
    };
    QColor bodyTop{52, 60, 74};
    QColor bodyBottom{24, 28, 36};
    int radius = 10;
    QList<Panel> panels;
    QList<QRect> grooves;
    QList<Text> texts;
    QHash<int, QString> labels;
    QColor lcdBack{10, 30, 34};
    QColor lcdLit{110, 235, 255};
    QColor buttonTop{86, 96, 112};
    QColor buttonBottom{50, 57, 68};
    QColor accent{110, 235, 255};

    /// Reads the description; false with a reason on a line it cannot read.
    bool read(const QString& path, QString* error);
};
