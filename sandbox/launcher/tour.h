#pragma once

#include "sandbox/slicer/user.h"

#include <QDir>

namespace Sandbox {

class Slicer;
class World;

/// The unattended run: works the slicer as a person would, says each step, and saves a picture of each screen.
/// A step has happened only if the peer that it concerns agrees.
class Tour
{
public:
    Tour(World &world, Slicer &slicer, const QString &screenshotFolder);

    /// Whether every step happened.
    [[nodiscard]] bool run();

private:
    // tour_account.cpp
    bool openSlicer();
    bool chooseRegion();
    bool mistypePassword();
    bool signIn();
    bool visitPrinters();
    bool downloadUpdate();
    bool uploadLog();
    bool signOut();

    // tour_printing.cpp
    bool sendSample();
    bool watchJob();
    bool changeTemperature();
    bool pauseJob();
    bool runOutOfFilament();
    bool finishJob();
    bool previewLocalFile();
    bool pickStoredFile();
    bool levelBed();
    bool resume();

    /// Saves the screen as it is now, as the next picture of the tour.
    bool shoot(const QString &name);
    bool save(const QString &fileName) const;

    /// Saves the next message dialog under this name, and then presses one of its buttons.
    void shootAndAnswer(const QString &name, const QString &button);

    /// Does part of a step inside the next window of this class. If it fails, so does the step.
    void inNext(const QByteArray &className, const std::function<bool()> &action);

    World &m_world;
    Slicer &m_slicer;
    User m_user;
    const QDir m_folder;
    int m_shots = 0;
    int m_unfinishedDialogs = 0; ///< those named to inNext() that have not come, or whose action failed
};

} // namespace Sandbox
