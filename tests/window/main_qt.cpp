/*
 * Runs the tests under a dark-themed QApplication, choosing the offscreen platform before Qt
 * starts unless one is set.
 */
#include "tema.h"

#include <gtest/gtest.h>
#include <QApplication>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    aplicar_tema_escuro(app);
    return RUN_ALL_TESTS();
}
