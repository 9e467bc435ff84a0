#include "ScreenFit.h"

#include <QScreen>
#include <QWidget>
#include <QtTest>
#include <utility>

// A window deleted while the windows are bounded anew after a change of their screen, by what that
// bounding sets off in another window, is not looked at again (under the sanitizers a look is a fault).
class tst_ScreenFitDeletion : public QObject {
    Q_OBJECT
private slots:
    void windowDeletedDuringAScreenChange();
};

namespace {

// Deletes the other window once its own is made smaller.
class DeletesOnResize : public QObject {
public:
    DeletesOnResize(QWidget* watched, QWidget** other) : m_other(other) { watched->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize && *m_other)
            delete std::exchange(*m_other, nullptr);
        return false;
    }

private:
    QWidget** m_other;
};

} // namespace

void tst_ScreenFitDeletion::windowDeletedDuringAScreenChange() {
    ScreenFit::install();
    QScreen* screen = QGuiApplication::primaryScreen();
    QVERIFY(screen);
    // Each window, grown past its screen with a largest size of its own, is bounded by the screen again
    // as it changes, and deletes the other as it is made smaller: whichever the bounding reaches first,
    // the other is deleted before the bounding reaches it.
    QWidget* windows[2] = {new QWidget, new QWidget};
    for (QWidget* window : windows) {
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }
    const QSize past = screen->availableGeometry().size() + QSize(400, 300);
    for (QWidget* window : windows) {
        window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        window->resize(past);
    }
    QTRY_VERIFY(windows[0]->size() == past && windows[1]->size() == past);
    DeletesOnResize first(windows[0], &windows[1]);
    DeletesOnResize second(windows[1], &windows[0]);
    emit screen->geometryChanged(screen->geometry());
    const int left = int(windows[0] != nullptr) + int(windows[1] != nullptr);
    QCOMPARE(left, 1);
    for (QWidget* window : windows) {
        if (window) {
            QVERIFY(window->width() <= screen->availableGeometry().width());
            delete window;
        }
    }
}

QTEST_MAIN(tst_ScreenFitDeletion)
#include "tst_screenfitdeletion.moc"
