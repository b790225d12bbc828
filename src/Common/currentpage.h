#pragma once

/// What a printer page shows beside its print-job panel.
enum CurrentPage : int {
    AddDevicePage = 0,    ///< how to add a printer
    NetworkOutPage = 1,   ///< how to connect a printer that is offline
    ChooseFilePage = 2,   ///< the choice between a file on the computer and one on the printer
    GcodePreviewPage = 3, ///< the host's G-code preview
    NoSchematicPage = 4,  ///< a picture, for a job that has no preview
};
