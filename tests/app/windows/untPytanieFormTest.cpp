/*
 * Drives the question window and the splash window through real Qt events and checks the answers,
 * layout and captions that come out. A modal Ask blocks its caller, so the tests queue a key press
 * or click first and Ask's own event loop delivers it. The note modes return at once and are
 * driven directly while the window stays open. The window takes texts from the global Settings,
 * which the fixture prepares before it builds the window.
 */
#include "untPytanieForm.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "QtTestApp.h"
#include "untStaleApp.h"
#include "untUstawienia.h"

namespace {

class QuestionWindowTest : public testing::Test {
protected:
    QuestionWindowTest() {
        testApp();
        CreateSettings();
        Settings->InitDefaults();
        Settings->ApplyInterfaceLanguage();
        form_ = std::make_unique<TfrmPytanie>();
    }
    ~QuestionWindowTest() override {
        // Members are destroyed after this body, so without the explicit reset the window would
        // outlive Settings.
        form_.reset();
        FreeSettings();
    }
    // Presses Key in the window once it runs modally.
    void pressWhenShown(Qt::Key key) {
        // The zero timer fires once an event loop runs, here the one inside Ask, so this has to be
        // called before Ask. With form_ as the context, a shot still pending is dropped when the
        // window dies.
        QTimer::singleShot(0, form_.get(), [this, key] { QTest::keyClick(form_.get(), key); });
    }
    QPushButton* button(const char* name) { return form_->findChild<QPushButton*>(name); }

    std::unique_ptr<TfrmPytanie> form_;
};

}  // namespace

TEST_F(QuestionWindowTest, OkMessageIsLaidOutAndEscapeAnswersOk) {
    pressWhenShown(Qt::Key_Escape);
    EXPECT_EQ(form_->Ask(nullptr, u"Hola", QuestionMode::Ok), kResultYes);
    EXPECT_EQ(form_->width(), 332);
    EXPECT_EQ(button("btnTak")->x(), 117);
    EXPECT_TRUE(button("btnTak")->isVisibleTo(form_.get()));
    EXPECT_FALSE(button("btnNie")->isVisibleTo(form_.get()));
    EXPECT_EQ(form_->findChild<QLabel*>("lblPytanie")->text(), QStringLiteral("Hola"));
}

TEST_F(QuestionWindowTest, YesNoCancelAnswersAndRestoresTheFirstCaption) {
    const QString yes = button("btnTak")->text();
    pressWhenShown(Qt::Key_Escape);
    EXPECT_EQ(form_->Ask(nullptr, u"¿Seguro?", QuestionMode::YesNoCancel), kResultCancel);
    // 32 for the two sides plus 307 makes 339; the first button then starts at 16.
    EXPECT_EQ(form_->width(), 2 * 16 + 307);
    EXPECT_EQ(button("btnTak")->x(), 16);
    QTimer::singleShot(0, form_.get(), [this] { button("btnNie")->click(); });
    EXPECT_EQ(form_->Ask(nullptr, u"¿Seguro?", QuestionMode::YesNo), kResultNo);
    pressWhenShown(Qt::Key_Escape);
    form_->Ask(nullptr, u"x", QuestionMode::Ok);
    EXPECT_EQ(button("btnTak")->text(), yes);  // "OK" only while the message shows
}

TEST_F(QuestionWindowTest, ANoteReturnsAtOnceAndStaysOnTop) {
    EXPECT_EQ(form_->Ask(nullptr, Settings->CachedTextW(134), QuestionMode::Note), 0);
    EXPECT_TRUE(form_->isVisible());
    const QString folder = QStringLiteral(VELQUOR_BUILD_DIR "/screenshots");
    QDir().mkpath(folder);
    EXPECT_TRUE(form_->grab().save(folder + "/question-note.png"));
    EXPECT_TRUE(form_->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(button("btnTak")->isVisibleTo(form_.get()));
    QTest::keyClick(form_.get(), Qt::Key_Escape);  // a note without a button has no cancel key
    EXPECT_TRUE(form_->isVisible());
    form_->close();  // the caller's close takes it away
    EXPECT_FALSE(form_->isVisible());

    int calls = 0;
    form_->ButtonEvent = [&] { ++calls; };
    EXPECT_EQ(form_->Ask(nullptr, u"Trabajando", QuestionMode::NoteWithButton), 0);
    button("btnTak")->click();
    EXPECT_EQ(calls, 1);
    QTest::keyClick(form_.get(), Qt::Key_Escape);  // its button is the cancel key
    // The click made it 1 and Escape goes through the same ButtonEvent, giving 2. Neither closes
    // the note.
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(form_->isVisible());
    EXPECT_EQ(button("btnTak")->text().toStdU16String(), Settings->CachedTextW(32));
    form_->close();
    EXPECT_FALSE(form_->isVisible());
}

#include "untIntroForm.h"

#include <QImage>
#include <QTemporaryDir>

TEST(Splash, ShowsThePictureOfTheProgramFolderWhenThereIsOne) {
    testApp();
    QTemporaryDir folder;
    const QString path = folder.path() + "/";
    // The picture is looked for at construction: this window is built on the still empty folder,
    // the second one on the same path after winieta.bmp is saved.
    TfrmIntro plain(path);
    EXPECT_FALSE(plain.HasPicture());
    QImage image(64, 32, QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    ASSERT_TRUE(image.save(path + "winieta.bmp", "BMP"));
    TfrmIntro pictured(path);
    EXPECT_TRUE(pictured.HasPicture());
    // The window takes the size of the picture, 64 by 32.
    EXPECT_EQ(pictured.size(), QSize(64, 32));
}
