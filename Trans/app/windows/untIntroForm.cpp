/*
 * Builds the splash window and centres it on the primary screen. It shows the picture from the
 * program folder, or the window title as text when the file is absent or does not load.
 */
#include "untIntroForm.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QVBoxLayout>

TfrmIntro::TfrmIntro(const QString& programFolder, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName("frmIntro");
    // "Loading the dictionaries": the program's own caption.
    setWindowTitle(QStringLiteral("Wczytywanie słowników"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    imgWinieta = new QLabel(this);
    imgWinieta->setObjectName("imgWinieta");
    layout->addWidget(imgWinieta);
    // The name is appended as it stands, so programFolder must end with a separator: "app/" gives
    // "app/winieta.bmp".
    const QString picture = programFolder + QStringLiteral("winieta.bmp");
    QPixmap pixmap;
    if (QFileInfo::exists(picture) && pixmap.load(picture)) {
        hasPicture_ = true;
        imgWinieta->setPixmap(pixmap);
        setFixedSize(pixmap.size());
    } else {
        imgWinieta->setText(windowTitle());
        imgWinieta->setAlignment(Qt::AlignCenter);
        imgWinieta->setMargin(24);
        adjustSize();
    }
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        // The size must be settled by now: a 400 pixel wide picture on a 1920 pixel screen starts
        // 760 pixels in.
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
}
