/*
 * Renders the home footer off screen and measures its heart line by pixel colour. Each run takes a
 * light or dark row, puts that theme's source on a parent widget and draws the footer over a
 * matching plain background. A first scan finds the horizontal extent of the heart and of the ink,
 * and a second finds the text nearest the heart on either side. The gaps, the centring and the
 * text colour are judged from those columns, so the scans must come first.
 */
#include "ui/frame/home_footer.h"
#include "ui/theme/style_colors.h"
#include "ui/theme/theme_controller.h"
#include "ui/theme/theme_source.h"

#include <QApplication>
#include <QImage>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace velandoria;

namespace {

// The heart is red, edges included; the text is a blue-grey.
bool isHeart(QRgb p)
{
    return qRed(p) - qGreen(p) > 10 && qRed(p) - qBlue(p) > 10;
}

// Drawn on the background: any channel 60 away from it.
bool isInk(QRgb p, QRgb background)
{
    return std::max({std::abs(qRed(p) - qRed(background)), std::abs(qGreen(p) - qGreen(background)),
                     std::abs(qBlue(p) - qBlue(background))})
           > 60;
}

} // namespace

class HomeFooterTest : public QObject
{
    Q_OBJECT
private slots:
    void heartLineIsThreePartsFourApart_data();
    void heartLineIsThreePartsFourApart();
};

void HomeFooterTest::heartLineIsThreePartsFourApart_data()
{
    QTest::addColumn<bool>("dark");
    QTest::newRow("light") << false;
    QTest::newRow("dark") << true;
}

void HomeFooterTest::heartLineIsThreePartsFourApart()
{
    QFETCH(bool, dark);
    // The footer draws in the theme of the source above it, whatever the running
    // controller holds.
    QTemporaryDir dir;
    QSettings settings(dir.filePath(QStringLiteral("s.ini")), QSettings::IniFormat);
    // The stored setting is the opposite of the row's theme, so a footer that took its colours
    // from the settings would draw text that fails the colour check below.
    settings.setValue(QStringLiteral("velandoria-theme"), dark ? "light" : "dark");
    ThemeController controller(settings, false);
    ThemeSource theme(dark ? Theme::Dark : Theme::Light);
    QWidget root;
    theme.installOn(&root);

    HomeFooter footer(&root);
    footer.resize(600, footer.sizeHint().height());
    const QRgb background = dark ? qRgb(2, 6, 23) : qRgb(255, 255, 255);
    QImage image(footer.size(), QImage::Format_RGB32);
    image.fill(background);
    // Only the children flag is passed, so the footer's own background is not painted and the
    // filled colour stays behind the text.
    footer.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);

    // The second line: "Made with", the heart, "in Velandoria".
    int heartLeft = image.width(), heartRight = -1, inkLeft = image.width(), inkRight = -1;
    // Only the lower half is scanned, which keeps the first line's ink out of the extents.
    const int top = footer.sizeHint().height() / 2;
    for (int y = top; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (isHeart(p)) {
                heartLeft = std::min(heartLeft, x);
                heartRight = std::max(heartRight, x);
            }
            if (isInk(p, background)) {
                inkLeft = std::min(inkLeft, x);
                inkRight = std::max(inkRight, x);
            }
        }
    }
    // Without a heart pixel the extents keep their starting values and the gaps below would mean
    // nothing.
    QVERIFY(heartRight >= 0);
    int beforeEnd = -1, afterStart = image.width();
    for (int y = top; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (!isInk(p, background) || isHeart(p))
                continue;
            if (x < heartLeft)
                beforeEnd = std::max(beforeEnd, x);
            if (x > heartRight)
                afterStart = std::min(afterStart, x);
        }
    }
    // 4 px between the parts, give or take the letters' side bearings and smoothing.
    const int gapBefore = heartLeft - beforeEnd - 1;
    const int gapAfter = afterStart - heartRight - 1;
    QVERIFY2(gapBefore >= 3 && gapBefore <= 6, qPrintable(QString::number(gapBefore)));
    QVERIFY2(gapAfter >= 3 && gapAfter <= 6, qPrintable(QString::number(gapAfter)));
    // The row is centred.
    QVERIFY(std::abs((inkLeft + inkRight + 1) - image.width()) <= 4);
    // The text is text-muted.
    const QColor muted = roleColor(ColorRole::TextMuted, theme.theme());
    bool mutedFound = false;
    // Smoothing blends the edges of letters, so one pixel of the exact colour is enough.
    for (int x = inkLeft; x < heartLeft && !mutedFound; ++x)
        for (int y = top; y < image.height() && !mutedFound; ++y)
            mutedFound = image.pixel(x, y) == muted.rgb();
    QVERIFY(mutedFound);
}

QTEST_MAIN(HomeFooterTest)
#include "tst_home_footer.moc"
