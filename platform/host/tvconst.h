/*
 * Holds string constants in nested namespaces, with no logic of its own. Plugin, Msg and Param
 * supply the names and keys of a PluginMessageData; the other groups hold setting keys, fixed
 * names, addresses and style sheets. Being const at namespace scope, the strings are built
 * separately in each source file that includes them, during static initialisation, so code that
 * runs before then may find them empty. A changed value reaches only binaries that are rebuilt, so
 * the host and its plugins have to be rebuilt together.
 */
#pragma once

#include "host/webhosts.h"

#include <QString>

/// The vocabulary that the host and all its plugins share. Values are compared exactly, and do not always spell
/// their names.
namespace TvConst {

/// The senders and receivers of messages.
namespace Plugin {
// These go into the from and dest fields of a PluginMessageData.
const QString TV_MAIN_WINDOW = "TvMainWindow";
const QString FDM_EDIT_MODEL = "FdmEditModel";
const QString FDM_SLICER = "FdmSlicer";
const QString FDM_SETTING = "FdmSetting";
const QString FDM_GCODE_PARSER = "FdmGcodeParser";
const QString FDM_GCODE_FILTER = "FdmGcodeFilter";
const QString FDM_AI_CAMERA = "FdmAiCamera";
// The value shares nothing with the name, so search logs and other sources for the value as well
// as for the constant.
const QString FDM_NETWORK = "RudIziduvi";
// Begins with a small letter, unlike its neighbours; "FdmSend2All" would not match.
const QString FDM_SEND2ALL = "fdmSend2All";
} // namespace Plugin

/// The keys of a message's parameters.
namespace Param {
// Keys into PluginMessageData::map. QMap::value() answers an unknown key with an invalid QVariant
// and no error, so a misspelt key goes unnoticed; use the constants instead of literals.
const QString STL_FILE = "stlFile";
const QString CUSTOM_SETTING = "customSetting";
// Capitalisation varies from key to key: this one starts with a capital, gcodeFile does not, and
// GCodeInfo has a capital C too.
const QString SOURCE_GCODE_FILE = "SourceGcodeFile";
const QString GCODE_FILE = "gcodeFile";
const QString GCODE_INFO = "GCodeInfo";
const QString TVPIC_FILE = "tvpicFile";
const QString GL_CONTEXT = "glContext";
const QString GL_FORMAT = "glFormat";
const QString GCODE_VIEWER = "gcodeViewer";
const QString ORIGINAL_STL_NAME = "originalStlName";
const QString HOST_ADDRESS = "hostAddress";
const QString MODEL_ALL_IN_PRINT_BOX = "ModelAllInPrintBox";
const QString VISIBLE_MODEL_COUNT = "VisibleModelCount";
const QString SUPPORT_MESH_NUMBER = "SupportMeshNumber";
const QString GLOBAL_SUPPORT_DISABLED_STATUS = "GlobalSupportDisabledStatus";
const QString GCODE_PREVIEW_WID = "gcodePreviewWid";
const QString LOGGING_STATUS = "loggingStatus";
const QString LOGGING_WIDGET_PTR = "loggingWidgetPtr";
const QString AIMODE_STATE = "AiModeState";
const QString LANGUAGE_STATE = "languageState";
const QString KESTRAFAB_VERSION = "KestrafabVersion";
const QString UPDATE_DO = "UpdateDo";
// Msg::CHECK_UPDATE_TEXT has the same value. They do not clash, because one is a key in the map
// and the other goes into the msg field.
const QString CHECK_UPDATE_TEXT = "CheckUpdateText";
const QString KESTRAFAB_UPDATE_EXE = "KestrafabUpdateExe";
const QString KESTRAFAB_RELEASE_NOTE = "KestrafabReleaseNote";
const QString UPDATE_PHASE = "UpdatePhase";
const QString APP_STARTUP = "AppStartUp";
const QString PREFERENCE_SHOW = "PreferenceShow";
// Easily confused with Msg::LANGUAGE_CHANGED, whose value is "Language".
const QString LANGUAGE_CHANGE = "LanguageChange";
const QString KESTRAFAB_MAINWINDOW_WID = "KestrafabMainwindowWid";
// Also the value of the message of the same name in Msg, so qualify the constant with its
// namespace.
const QString NETWORK_MAINWINDOW_WID = "NetworkMainwindowWid";
const QString A_KEY_PRINT_FILE_PATH = "AKeyPrintFilePath";
const QString MAX_PRINT_SPEED = "MaxPrintSpeed";
const QString GENERATE_SUPPORT_RESULT = "GenerateSupportResult";
const QString MODEL_SUSPEND_STATUS_RESULT = "ModelSuspendStatusResult";
// The value says Switch where the name says STITCH. Msg::TAB_SWITCH is "SwitchToNetworkTab", the
// same words in another order, and the two are not interchangeable.
const QString TAB_STITCH_TO_NETWORK = "TabSwitchToNetwork";
} // namespace Param

/// The names of messages.
namespace Msg {
// A whole sentence, but it serves as an identifier: rewording or translating it would stop
// receivers from recognising the message.
const QString INIT_GUI = "Plugin UI initialization running in the QMainWindow constructor";
const QString SAVE_STL_FILE = "SaveStlFile";
const QString GET_CUSTOM_SETTING = "GetCustomSetting";
// The beginning of the next value as well, so a test with startsWith() would take one message for
// the other. The same holds for OFF_SCREEN_RENDER and its export variant.
const QString PREVIEW_GCODE = "PreviewGcode";
const QString PREVIEW_GCODE_BY_DRAW = "PreviewGcodeByDraw";
const QString GET_STL_FILE = "GetStlFile";
const QString OFF_SCREEN_RENDER = "OffScreenRender";
const QString OFF_SCREEN_RENDER_EXPORT = "OffScreenRenderExport";
// The value is spelled Transform, unlike the name, so a literal typed after the name would not
// match.
const QString MODEL_TRANSFROM_CHANGED = "ModelTransformChanged";
const QString MODEL_STATUS_CHANGED = "ModelStatusChanged";
const QString MODEL_OUT_OF_RANGE_STATE_CHANGED = "ModelOutOfRangeStateChanged";
const QString VISIBLE_MODEL_COUNT_CHANGED = "VisibleModelCountChanged";
const QString MODEL_SUPPORT_NUMBER_CHANGED = "ModelSupportNumberChanged";
const QString MODEL_SUSPEND_STATUS = "ModelSuspendStatus";
// Three close values follow one another here: this one, the same with Result added, and a shorter
// GetGSStatusResult. They are separate messages, and a handler for one does not receive the
// others.
const QString GET_GENERATE_SUPPORT_STATUS = "GetGenerateSupportStatus";
const QString GET_GENERATE_SUPPORT_STATUS_RESULT = "GetGenerateSupportStatusResult";
const QString GET_GS_STATUS_RESULT = "GetGSStatusResult";
const QString PARAMETER_CHANGED = "ParameterChanged";
const QString SLICE_START = "SliceStart";
const QString SLICE_SUCCESS = "SliceSuccess";
const QString SLICE_FAILED = "SliceFailed";
const QString SLICE_RESET = "SliceReset";
// Differs from the query below, which adds Get and Status. The key
// Param::GLOBAL_SUPPORT_DISABLED_STATUS has Status but no Get.
const QString GLOBAL_SUPPORT_DISABLED = "GlobalSupportDisabled";
const QString GET_GLOBAL_SUPPORT_DISABLED_STATUS = "GetGlobalSupportDisabledStatus";
const QString SUPPORT_PROCESSING_START = "SupportProcessingStart";
const QString SUPPORT_PROCESSING_END = "SupportProcessingEnd";
const QString GET_PREVIEW_WID = "GetPreviewWid";
const QString OPEN_PREVIEW_WITHOUT_FILE = "OpenPreviewWithoutFile";
const QString OPEN_PREVIEW_IN_NETWORK = "OpenPreviewInNetwork";
const QString CHECKOUT_PREVIEW = "CheckoutPreview";
// This value and the next start with a small letter, unlike the other messages that begin with
// Get.
const QString GET_LOGGING_STATUS = "getLoggingStatus";
const QString GET_GCODE_WITH_AI = "getGCodeWithAI";
// Neither this value nor the next contains the Changed of its name.
const QString AIMODE_CHANGED = "AiMode";
const QString LANGUAGE_CHANGED = "Language";
const QString MANUAL_UPDATE = "ManualUpdate";
const QString AUTO_UPDATE = "AutoUpdate";
const QString CHECK_UPDATE_TEXT = "CheckUpdateText";
const QString HAVE_NEW_VERSION = "HaveNewVersion";
const QString START_AUTO_CHECK_SERVER_VERSION = "StartAutoCheckServerVersion";
const QString CANCEL_AUTO_CHECK_SERVER_VERSION = "CancelAutoCheckServerVersion";
const QString A_KEY_PRINT = "AKeyPrint";
const QString OPEN_NEW_GCODE = "OpenNewGCode";
const QString KESTRAFAB_LOGIN = "KestrafabLogin";
const QString NETWORK_MAINWINDOW_WID = "NetworkMainwindowWid";
const QString KESTRAFAB_MAINWINDOW_PTR = "KestrafabMainwindowPtr";
const QString ENTRY_KESTRAFAB_MAINWINDOW = "EntryKestrafabMainwindow";
const QString LEAVE_NETWORK_TAB = "LeaveNetworkTab";
const QString TAB_SWITCH = "SwitchToNetworkTab";
const QString SWITCH_NETWORK_WIDGET = "SwitchNetworkWidget";
const QString SEND_LOGIN_WIDGET_PTR = "SendLoginWidgetPtr";
const QString NETWORK_DEAD = "NetworkDead";
const QString KESTRAFAB_MAINWINDOW_MODAL = "KestrafabMainwindowModal";
const QString MAIN_WINDOW_INIT_FINISHED = "MainWindowInitFinished";
const QString PRIVACY_PROTOCOL = "PrivacyProtocol";
const QString LOG_UPLOAD = "LogUpload";
const QString PREVIEW_OPEN_FILE = "PreviewOpenFile";
const QString CLOSE_VIDEO_STREAM = "CloseVideoStream";
} // namespace Msg

namespace Category {
// From here to the end of SettingKey the values use underscores and, with one exception, small
// letters.
const QString BASE_PARAM = "base_param";
// The beginning of tv_meta_realtime too, so compare the whole string.
const QString TV_META = "tv_meta";
const QString TV_META_REALTIME = "tv_meta_realtime";
const QString TV_AI = "tv_ai";
const QString MACHINE_SETTINGS = "machine_settings";
const QString MATERIAL = "material";
const QString EXTRUDER_SETTINGS = "extruder_settings";
const QString INFILL = "infill";
const QString RESOLUTION = "resolution";
const QString SUPPORT = "support";
const QString PLATFORM_ADHESION = "platform_adhesion";
} // namespace Category

namespace SettingKey {
const QString META_PROFILE_NAME = "meta_profile_name";
const QString META_PROFILE_VISIBLE = "meta_profile_visible";
// The time keys come in pairs, with and without _str. They are separate entries, and writing one
// leaves the other as it was.
const QString META_MODIFY_TIME = "meta_modify_time";
const QString META_CREATE_TIME = "meta_create_time";
const QString META_MODIFY_TIME_STR = "meta_modify_time_str";
const QString META_CREATE_TIME_STR = "meta_create_time_str";
const QString META_CURRENT_MACHINE_NAME = "meta_current_machine_name";
const QString META_CURRENT_MATERIAL_NAME = "meta_current_material_name";
const QString META_CURRENT_NOZZLE_NAME = "meta_current_nozzle_name";
const QString META_CURRENT_PROFILE_NAME = "meta_current_profile_name";
const QString AI_QUALITY_INDEX = "ai_quality_index";
// Not the same key as ai_infill_density below; the index and the density are stored apart.
const QString AI_INFILL_DENSITY_INDEX = "ai_infill_density_index";
const QString AI_QUALITY_LIST = "ai_quality_list";
const QString AI_INFILL_DENSITY = "ai_infill_density";
const QString AI_GLOBAL_SUPPORT_STATE = "ai_global_support_state";
// The capital G is part of the key. Correcting it would lose touch with data saved under the
// present spelling.
const QString AI_GENERATE_ADHESION_STATE = "ai_Generate_adhesion_state";
const QString AI_ADHESION_TYPE = "ai_adhesion_type";
const QString LAYER_HEIGHT = "layer_height";
const QString LAYER_HEIGHT_0 = "layer_height_0";
const QString INFILL_SPARSE_DENSITY = "infill_sparse_density";
const QString MACHINE_EXTRUDER_COUNT = "machine_extruder_count";
const QString EXTRUDERS_ENABLED_COUNT = "extruders_enabled_count";
const QString MACHINE_NAME = "machine_name";
const QString MATERIAL_NAME = "material_name";
// Lacks the machine_ prefix of the other machine keys, so a filter on that prefix would miss it.
const QString MACHINE_AI_CAMERA = "tolvu_param_ai_camera";
const QString SUPPORT_ENABLE = "support_enable";
const QString ADHESION_TYPE = "adhesion_type";
const QString MACHINE_NOZZLE_SIZE = "machine_nozzle_size";
const QString EXTRACT_PARAM_FROM_GCODE = "extract_param_from_gcode";
const QString CHECK_PARAM_LOST_INTERVAL = "check_param_lost_interval";
const QString PARAM_PRINT_MODE = "param_print_mode";
} // namespace SettingKey

namespace GlobalParameterKeys {
// The names begin with TOLVU but the values with another word. The double colons are plain
// characters in the key and have no meaning to C++ here.
const QString TOLVU_MACHINE_SIZE = "Kestrafab::Machine::Size";
const QString TOLVU_MACHINE_CAMERA = "Kestrafab::Machine::Camera";
const QString TOLVU_SUPPORT_ENABLE = "Kestrafab::Support::SupportEnable";
const QString TOLVU_SUPPORT_ANGLE = "Kestrafab::Support::SupportAngle";
const QString TOLVU_SCENE_PARAM = "Kestrafab::Scene::Params";
} // namespace GlobalParameterKeys

namespace ProfileName {
const QString EXPERT_MODE = "Expert Mode";
// The value says Easy where the name says SIMPLE.
const QString SIMPLE_MODE = "Easy Mode";
// Ends in three full stops, not in the single ellipsis character.
const QString More = "More...";
const QString J8_ABS = "J8_ABS";
// Cannot be built from a material name: "J8_" with MaterialName::ABS gives J8_ABS, but with
// PLAPLUS it gives "J8_PLA+", which does not match.
const QString J8_PLA_PLUS = "J8_PLA_PLUS";
const QString J8_PETG = "J8_PETG";
const QString J8_TPU = "J8_TPU";
} // namespace ProfileName

namespace MachineName {
// The beginning of the next name as well, so contains() or startsWith() would accept both
// machines.
const QString Q7 = "Kestrafab Q7";
const QString Q7C = "Kestrafab Q7C";
} // namespace MachineName

namespace MaterialName {
const QString ABS = "ABS";
const QString PLAPLUS = "PLA+";
const QString PETG = "PETG";
const QString TPU = "TPU";
} // namespace MaterialName

namespace NozzleSizeName {
const QString SIZE2 = "0.2 mm";
const QString SIZE4 = "0.4 mm";
const QString SIZE6 = "0.6 mm";
const QString SIZE8 = "0.8 mm";
} // namespace NozzleSizeName

namespace PrintMode {
const QString FAST = "fast";
const QString NORMAL = "normal";
} // namespace PrintMode

namespace EBuildPlateAdhesionType {
const QString Skirt = "skirt";
const QString Brim = "brim";
const QString Raft = "raft";
// An ordinary value and not an empty string, so isEmpty() does not detect it.
const QString None = "none";
} // namespace EBuildPlateAdhesionType

namespace WebAddress {
// The compiler joins adjacent literals, so the host macros must expand to string literals. They
// must leave out the scheme and a closing slash, as both are supplied here.
const QString TermOfUseURLEnglish = "https://" TV_LEGAL_HOST "/overall/Kestrafab-terms-of-service.en.html";
const QString PrivacyPolicyURLEnglish = "https://" TV_LEGAL_HOST "/overall/Kestrafab-privacy.en.html";
const QString TutorialEnglish = "https://" TV_SUPPORT_HOST;
const QString FeedBackEnglish = "https://" TV_SUPPORT_HOST "/s/emailcontactus";
// Differs from the English address in the language part alone, .ja in place of .en.
const QString TermOfUseURLJapanese = "https://" TV_LEGAL_HOST "/overall/Kestrafab-terms-of-service.ja.html";
const QString PrivacyPolicyURLJapanese = "https://" TV_LEGAL_HOST "/overall/Kestrafab-privacy.ja.html";
// The Japanese tutorial and feedback pages are on the shop host, so a change of TV_SUPPORT_HOST
// affects the English ones alone.
const QString TutorialJapanese = "https://" TV_SHOP_HOST "/pages/kestra-fab";
const QString FeedBackJapanese = "https://" TV_SHOP_HOST "/pages/customer-support";
} // namespace WebAddress

namespace GlobalStyleSheet {
// The pieces are joined without separators, so one that breaks off inside a rule has to end in a
// space. Zero heights for add-line and sub-line remove the arrow buttons, and the minimum height
// keeps the handle large enough to grab in a long document.
const QString ScrollBarVertical =
    " QScrollBar:vertical { border: 0px solid grey; background: #24252B; width: 3px; margin: 0; }"
    "QScrollBar::handle:vertical { background: #797B80; min-height: 20px; }"
    "QScrollBar::add-line:vertical { border: 0px solid grey; background: #24252B; height: 0px; subcontrol-position: "
    "bottom; subcontrol-origin: margin; }"
    "QScrollBar::sub-line:vertical { border: 0px solid grey; background: #24252B; height: 0px; subcontrol-position: "
    "top; subcontrol-origin: margin; }"
    "QScrollBar::up-arrow:vertical, QScrollBar::down-arrow:vertical { border: 0px solid grey; width: 0px; height: 0px; "
    "background: white; }"
    "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }";
// The counterpart for the other direction, with width and height exchanged. Keep its 3-pixel
// thickness and handle colour in step with the vertical one, or the two bars of one view will look
// different.
const QString ScrollBarHorizontal =
    "QScrollBar:horizontal { border: 0px solid grey; background: #24252B; height: 3px; margin: 0; }"
    "QScrollBar::handle:horizontal { background: #797B80; min-width: 20px; }"
    "QScrollBar::add-line:horizontal { background: grey; width: 0px; subcontrol-position: right; subcontrol-origin: "
    "margin; border: 0px solid black; }"
    "QScrollBar::sub-line:horizontal { background: grey; width: 0px; subcontrol-position: top right; "
    "subcontrol-origin: margin; border: 0px solid black; position: absolute; right: 20px; }"
    "QScrollBar::left-arrow:horizontal, QScrollBar::right-arrow:horizontal { width: 0px; height: 3px; background: "
    "grey; }"
    "QScrollBar::add-page:horizontal, QScrollBar::sub-page:horizontal { background: none; }";
} // namespace GlobalStyleSheet

} // namespace TvConst
