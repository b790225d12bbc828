#pragma once

#include "sandbox/slicer/user.h"

#include <QDir>

namespace Sandbox {

class Slicer;
class World;

/// The unattended run: works the slicer as a person would, says each step, and saves a picture of each screen.
class Tour
{
public:
    Tour(World &world, Slicer &slicer, const QString &screenshotFolder);

    /// Whether every step happened.
    [[nodiscard]] bool run();

private:
    bool signIn();

    /// Saves the screen as it is now.
    bool shoot(const QString &name);

    World &m_world;
    Slicer &m_slicer;
    User m_user;
    const QDir m_folder;
    int m_shots = 0;
};

} // namespace Sandbox
