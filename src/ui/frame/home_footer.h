#pragma once

#include <QWidget>

namespace velandoria {

// The two centred lines at the bottom of the home screen: the version with its flower,
// and "Made with ❤️ in Velandoria". Decoration only: the pointer passes through.
class HomeFooter : public QWidget
{
    Q_OBJECT
public:
    explicit HomeFooter(QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace velandoria
