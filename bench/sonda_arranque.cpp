/*
 * Measures start-up from inside the program by filtering the events of one widget. The filter sees
 * the first paint event before the widget handles it, so it only sets a flag and queues a timer;
 * that timer prints the times and starts a second one, which prints the memory figure and ends the
 * event loop.
 */
#include "sonda_arranque.h"

#include "memoria_residente.h"

#include <cstdio>
#include <ctime>
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {

long long relogio_ns(clockid_t relogio) {
    timespec t{};
    clock_gettime(relogio, &t);
    return static_cast<long long>(t.tv_sec) * 1'000'000'000LL + t.tv_nsec;
}

class Sonda : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() == QEvent::Paint && !visto_) {
            visto_ = true;
            // Runs after this paint pass and its flush to the screen.
            QTimer::singleShot(0, this, [] {
                std::printf("primeira_pintura_ns=%lld\ncpu_ns=%lld\n", relogio_ns(CLOCK_REALTIME),
                            relogio_ns(CLOCK_PROCESS_CPUTIME_ID));
                // Flushed at once, so a reader on a pipe has the times before the one-second wait.
                std::fflush(stdout);
                QTimer::singleShot(1000, qApp, [] {
                    std::printf("rss_kb=%ld\n", memoria_residente_kb());
                    std::fflush(stdout);
                    QCoreApplication::quit();
                });
            });
        }
        return QObject::eventFilter(objeto, evento);
    }

private:
    bool visto_ = false;
};

} // namespace

void instalar_sonda_arranque(QWidget* alvo) {
    // The widget is the filter's parent, so it deletes the filter when it is destroyed.
    alvo->installEventFilter(new Sonda(alvo));
}
