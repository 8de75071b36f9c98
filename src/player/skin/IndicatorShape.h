#pragma once

#include <QColor>
#include <QWidget>

/// An indicator light of the skin: a filled shape whose visibility follows a
/// player mode.
class IndicatorShape : public QWidget {
    Q_OBJECT
public:
    /// 0 rectangle, 1 square, 2 oval, 3 circle, 4 rounded rectangle,
    /// 5 rounded square.
    enum Shape { Rectangle, Square, Oval, Circle, RoundedRectangle, RoundedSquare };

    explicit IndicatorShape(QWidget* parent = nullptr);

    void setFillColor(const QColor& color);
    QColor fillColor() const { return m_color; }
    void setShape(int shape);
    int shape() const { return m_shape; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_color = Qt::white;
    int m_shape = Rectangle;
};

/// A skin colour R + 256·G + 65536·B from its parts.
QColor skinColor(int red, int green, int blue);
