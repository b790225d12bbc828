#pragma once

#include "sandbox/base/waiting.h"

#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

/// The main function of a test: an offscreen application with folders of its own (see Sandbox::PrivateHome).
#define TV_TEST_MAIN(TestClass)                                                                                        \
    int main(int argc, char *argv[])                                                                                   \
    {                                                                                                                  \
        return Testing::run(argc, argv, [] { return std::make_unique<TestClass>(); });                                 \
    }

namespace Testing {

using Sandbox::eventually;
using Sandbox::patience;

QByteArray readFile(const QString &path);

/// Writes the file, making its folder if need be, and returns its path.
QString writeFile(const QString &path, const QByteArray &content);

/// The path of a file beside the application. "network.ini" is read once, so write it in initTestCase().
QString besideApplication(const QString &name);

/// All that has been logged so far.
QString logText();

int run(int argc, char *argv[], const std::function<std::unique_ptr<QObject>()> &makeTest);

} // namespace Testing
