#pragma once

// The splash window shown while the dictionaries load: the picture
// "winieta.bmp" of the program folder when there is one, else the caption.

#include <QWidget>

class QLabel;

class TfrmIntro : public QWidget {
    Q_OBJECT
public:
    explicit TfrmIntro(const QString& programFolder, QWidget* parent = nullptr);
    bool HasPicture() const { return hasPicture_; }

private:
    QLabel* imgWinieta;
    bool hasPicture_ = false;
};
