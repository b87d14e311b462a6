#pragma once

#include "app/AppServices.h"
#include "app/ControlIds.h"
#include "app/MainControlTable.h"
#include "app/PanelLayout.h"
#include "platform/Images.h"
#include "settings/SaveResult.h"
#include "skin/DlgBase.h"

#include <QImage>

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <span>
#include <utility>
#include <vector>

class ApplyStep;
class CComboButton;
class CDPIValueShowControl;
enum class DirtyGroup;
struct ProfileRecord;
class CCheckButton;
class COSDDialog;
class DeviceEvents;
class DeviceLink;
class CStaticImage;
struct MacroKey;

/// The nine panel headers, in the slot order 3015, 3014, 3013, 3012, 3011, 3004, 3003, 3002, 3001;
/// null while no main window exists.
extern CCheckButton* g_PanelHeaders[9];
/// The two mouse pictures (control 1 for sensor 0x3395, control 2 for the others).
extern CStaticImage* g_MousePictureA;
extern CStaticImage* g_MousePictureB;

// Lifecycle, timers and tray
/// 1 connected (a wired or Bluetooth LE handle, or the receiver with its mouse), 2 the receiver
/// without its mouse; 0 before the connection timer first ran.
extern int g_ConnectionState;

/// The main window: a frame of 76 skin controls and nine collapsible panels in the right column,
/// laid out again at every paint, showing the current profile and storing edits back into it.
///
/// The class is split by duty: QuellixDlgControls.cpp creates the controls, QuellixDlgPanels.cpp
/// lays them out and paints (accordion, frame, overlay), QuellixDlgRefresh.cpp binds them to the
/// current profile. The window's start-up, timers and device handling live in files of their own.
class CQuellixDlg : public CDlgBase
{
public:
    static constexpr UINT kTemplateId = 102;

    explicit CQuellixDlg(CWnd* parent = nullptr);
    ~CQuellixDlg() override;

    // Construction.
    /// Creates every control once (a second call creates nothing), then the default panels.
    void CreateControls(CRect rcClient) override;

    // Layout and painting.
    /// The layout pass, then background, frames, controls and the button-number overlay.
    void DrawFrame(CDC* memDC, const CRect& rcClient) override;
    /// Moves the headers, panels and profile tabs for the headers' current states (what every
    /// paint does first).
    PanelLayout LayoutPanels();
    /// Groups 1 and 2 visible, 3 to 9 hidden.
    void ShowDefaultPanels();
    /// Each existing header's group visible exactly when the header is checked.
    void ShowPanels();
    /// Applies (or lifts) the sensor-0x3205 variant to the controls it hides.
    void UpdateLightingPanelVisibility();

    LRESULT OnPanelDpi(WPARAM wParam, LPARAM lParam);
    LRESULT OnPanelLighting(WPARAM wParam, LPARAM lParam);
    LRESULT OnPanelPolling(WPARAM wParam, LPARAM lParam);
    LRESULT OnPanelLiftOff(WPARAM wParam, LPARAM lParam);
    LRESULT OnPanelDebounce(WPARAM wParam, LPARAM lParam);
    LRESULT OnPanelPointer(WPARAM wParam, LPARAM lParam);
    LRESULT OnPanelSensor(WPARAM wParam, LPARAM lParam);
    LRESULT OnPanelPairing(WPARAM wParam, LPARAM lParam);
    LRESULT OnPanelFirmware(WPARAM wParam, LPARAM lParam);

    // The mouse picture's button numbers.
    /// m_nHoverButton from a hovered combo's id (2013 .. 2026 give 1 .. 14, any other 0).
    void SetHoverButton(int id);
    void InvalidateMousePicture();
    /// Draws the hovered button's number picture on the mouse (numbers 1 to 9 only).
    void DrawButtonNumber(CDC* dc);

    // Binding to the current profile.
    void LoadProfileToControls();
    void StoreControlsToProfile();
    void RefreshProfileNames(int profile);
    void RefreshKeyNames(int profile);
    void RefreshDpiPanel(int profile);
    void RefreshPollingPanel(int profile);
    void RefreshLightingPanel(int profile);
    /// Writes one button's function into the current profile; the key follows the combo id.
    void AssignKeyFunction(int id, const QString& name, const QString& url, const uint8_t code[3],
                           const MacroKey* macro);
    /// For the lighting combo 3120 only.
    void SetLightingMode(int id, const QString& name, const uint8_t mode[3]);
    /// For the polling combo 3110 only.
    void SetPollingRate(int id, const QString& name, const uint8_t rate[3]);

    /// The controls of group g (0 .. 9), in creation order.
    const ControlGroup& Group(int g) const { return m_Groups[g]; }
    /// The first control of `id`, cast to its class; null when absent or of another class.
    template <class T> T* Control(int id) const { return dynamic_cast<T*>(GetControl(id)); }

    BOOL m_bSensor3205Variant = FALSE;
    DesignPoint m_ptLightingPanel;
    DesignPoint m_ptPollingPanel;
    DesignPoint m_ptLiftOffPanel;
    DesignPoint m_ptPointerPanel;
    DesignPoint m_ptSensorPanel;
    int m_nShowCount = 0;
    std::array<int, 5> m_anShowList{};
    int m_nCurDpiLevel = 2;
    int m_nHoverButton = 0;
    BOOL m_bSliderDragged = FALSE;
    /// The colour slot whose double click's closing release is still to come, or -1: that release
    /// toggles nothing.
    int m_nColorDblClkSlot = -1;

protected:
    /// Draws the frame straight into the window's frame image, which is a memory image already,
    /// instead of into a second one that is then copied.
    void OnPaint() override;
    /// The pixel rectangle of a table row for the current panel origins.
    CRect PixelRect(const ControlSpec& def) const;
    DesignPoint OriginOf(PanelOrigin origin) const;
    HeaderStates ReadHeaderStates() const;
    LRESULT OnPanelHeader(int headerId, LPARAM lParam);

    CRect m_rcClient;

private:
    CControlBase* CreateControl(const ControlSpec& def);
    void ConfigureControl(CControlBase* control, const ControlSpec& def);
    void MapPanelHeaders();
    void SetShowIfPresent(int id, BOOL shown);
    void SetVisibleIfPresent(int id, BOOL visible);
    void SetStaticLabel(int id, const QString& text);
    void SetSliderPosition(int id, int value);
    void SetChecked(int id, bool checked);
    bool IsChecked(int id) const;
    int SliderPosition(int id) const;

    // Cached art: the background and frame pictures scaled for the current scale, the number
    // pictures decoded once.
    const QImage& ScaledBackground(int width, int height);
    const QImage& ScaledFrame(int width, int height);
    /// The fill, background and frame pictures of a paint, composed once per frame layout.
    const QImage& BaseImage(const CRect& client, const std::vector<DesignFrame>& frames);
    const Gdiplus::Image* NumberPicture(int number);

    /// The panel controls the layout moves, with their rows.
    std::vector<std::pair<CControlBase*, const ControlSpec*>> m_placedControls;
    QImage m_background;
    QImage m_backgroundScaled;
    SkinPicture m_frameSource;
    bool m_frameSourceLoaded = false;
    std::map<std::pair<int, int>, QImage> m_framesScaled;
    QImage m_baseImage;
    std::vector<DesignFrame> m_baseFrames;
    COLORREF m_baseFill = 0;
    std::array<SkinImage, 9> m_numberPictures;
    std::array<bool, 9> m_numberLoaded{};

    // Control handlers: DPI, lighting, polling and options, pointer drag, buttons, profiles
public:
    /// The modal dialogs the handlers open, each replaceable (tests script them). An empty one
    /// opens the real dialog where it exists.
    struct HandlerDialogs
    {
        /// The colour palette on `profile`: kind 0 lighting (mode, slot), kind 1 DPI level
        /// (level, 0). True on OK; the dialog stores the colour itself.
        std::function<bool(ProfileRecord& profile, int kind, int index, int slot)> colorPalette;
        /// The DPI value dialog on `bar` (X and Y when `separateXY`); true on OK, the chosen
        /// step indices written into the bar.
        std::function<bool(CDPIValueShowControl* bar, int steps, bool separateXY)> dpiValue;
        /// The profile name dialog: add (raises the count, resets and names the record) or
        /// rename; true on OK.
        std::function<bool(bool add, int profile)> profileName;
        /// The profile file dialog: the chosen path, or empty when cancelled.
        std::function<QString(bool save, const QString& title)> profileFile;
        /// A modal message box (title and message language texts).
        std::function<void(int title, int text)> messageBox;
        /// The key-combination, fire-key, quick-launch and macro dialogs, by their opening
        /// message (1034, 1061, 1038, 1064); on OK each sends its result message first.
        std::function<void(UINT openMessage)> keyDialog;
        /// The macro manager, modal.
        std::function<void()> macroManager;
    };
    HandlerDialogs m_dialogs;

    /// Marks a settings group for the mouse and restarts the 20 ms apply timer.
    void MarkDirty(DirtyGroup group);
    /// Marks a group without the timer (a slider still being dragged).
    void MarkDirtyDuringDrag(DirtyGroup group);

    // DPI levels, column k = 0 .. 7.
    LRESULT OnDpiEnable(int k, LPARAM event);
    LRESULT OnDpiColor(int k, LPARAM event);
    void UpdateDpiFromSlider(WPARAM position, LPARAM event, int k);
    void EditDpiValue(LPARAM event, int k);
    void SelectDpiLevel(int k);

    // Lighting.
    /// Colour slot i (0 .. 7): a single click toggles its selection once the desktop's double-click
    /// time has passed without a second click (timer i + 1); a double click opens the palette.
    void EditLightColor(int slot, LPARAM event);
    /// Timer id (1 .. 8) fired: colour button 3179 + id toggles its selection, a deselection only
    /// when CanToggleLightingColor allows it.
    void ToggleLightingColor(int id);
    /// Whether a selected colour of the current mode `mode` may be deselected; says why not in a
    /// message box when it may not.
    bool CanToggleLightingColor(int mode);
    /// The selected colour buttons among 3180 .. 3180 + n - 1.
    int CountSelectedColors(int n) const;
    LRESULT OnLightSpeedSlider(WPARAM wParam, LPARAM lParam);
    LRESULT OnLightBrightnessSlider(WPARAM wParam, LPARAM lParam);
    LRESULT OnLightDirectionClicked(WPARAM wParam, LPARAM lParam);
    LRESULT OnLightingComboNotify(WPARAM wParam, LPARAM lParam);
    LRESULT OnLightingPopupResult(WPARAM wParam, LPARAM lParam);
    LRESULT OnLightingPopupClosed(WPARAM wParam, LPARAM lParam);

    // Polling, options, power, lift-off and pointer.
    void ApplyPollingRate4();
    void ApplyPollingRate7();
    LRESULT OnOptionCheck(int id, LPARAM event);
    LRESULT OnPowerManageButton(WPARAM wParam, LPARAM lParam);
    LRESULT OnValueSlider(int id, WPARAM wParam, LPARAM lParam);
    LRESULT OnTiltSpeedSlider(WPARAM wParam, LPARAM lParam);
    LRESULT OnLiftOffClicked(WPARAM wParam, LPARAM lParam);
    LRESULT OnAccelerationCheck(WPARAM wParam, LPARAM lParam);
    LRESULT OnScrollModeRadio(int id, LPARAM event);
    LRESULT OnPollingComboNotify(WPARAM wParam, LPARAM lParam);
    LRESULT OnPollingPopupResult(WPARAM wParam, LPARAM lParam);
    LRESULT OnPollingPopupClosed(WPARAM wParam, LPARAM lParam);

    // Button assignment.
    LRESULT OnKeyComboNotify(WPARAM wParam, LPARAM lParam);
    LRESULT OnActionSelected(WPARAM wParam, LPARAM lParam);
    LRESULT OnActionPopupClosed(WPARAM wParam, LPARAM lParam);
    LRESULT OnPopupsToFront(WPARAM wParam, LPARAM lParam);
    /// Opens the sub-list of a request message (1040, 1154, 1157, 1160, 1043, 1030).
    LRESULT OnOpenSubmenu(UINT request, WPARAM wParam);
    /// A sub-list's choice (1041, 1155, 1158, 1161, 1044, 1031).
    LRESULT OnSubmenuSelected(UINT result, WPARAM wParam, LPARAM lParam);
    /// A sub-list's closed-message (1042, 1156, 1159, 1162, 1045, 1032).
    LRESULT OnSubmenuClosed(UINT closed, WPARAM wParam, LPARAM lParam);
    /// A dialog row (1035, 1062, 1065, 1037): remembers the combo, closes the list, posts the opener.
    LRESULT OnRequestKeyDialog(UINT request, WPARAM wParam);
    LRESULT OnKeyDialogResult(WPARAM wParam, LPARAM lParam);
    LRESULT OnMacroSelected(WPARAM wParam, LPARAM lParam);
    LRESULT OnQuickLaunchSelected(WPARAM wParam, LPARAM lParam);
    LRESULT OnMacroManagerButton(WPARAM wParam, LPARAM lParam);
    void OpenMacroManager();
    /// Takes an assignment back when it removed the last left click, else marks the buttons.
    void EnsureLeftClickKept(CComboButton* combo, int comboId);
    /// Closes the profile, profile-menu, DPI, DPI lock, windows, office and multimedia lists.
    void CloseSubPopups();

    // Profiles.
    LRESULT OnProfileButton(WPARAM wParam, LPARAM lParam);
    LRESULT OnProfileComboNotify(WPARAM wParam, LPARAM lParam);
    LRESULT OnProfilePopupClosed(WPARAM wParam, LPARAM lParam);
    LRESULT OnProfilePopupResult(WPARAM wParam, LPARAM lParam);
    LRESULT OnProfileSlot(int n, LPARAM event);
    LRESULT OnProfileMenuSelected(WPARAM wParam, LPARAM lParam);
    LRESULT OnProfileMenuClosed(WPARAM wParam, LPARAM lParam);
    LRESULT OnAddProfile(WPARAM wParam, LPARAM lParam);
    LRESULT OnEditProfile(WPARAM wParam, LPARAM lParam);
    LRESULT OnExportProfile(WPARAM wParam, LPARAM lParam);
    LRESULT OnImportProfile(WPARAM wParam, LPARAM lParam);
    /// The profile action step of TIMER_PROFILE_ACTION (it kills the timer first).
    void RunProfileAction();

    CComboButton* m_pKeyDialogCombo = nullptr;
    int m_nKeyDialogComboId = 0;
    CComboButton* m_pMacroCombo = nullptr;
    int m_nMacroComboId = 0;
    CComboButton* m_pLaunchCombo = nullptr;
    int m_nLaunchComboId = 0;
    uint8_t m_nProfileAction = 0;
    int m_nProfileActionTarget = 0;
    BOOL m_bProfilePopupWasOpen = FALSE;

protected:
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;

private:
    using MemberHandler = LRESULT (CQuellixDlg::*)(WPARAM, LPARAM);
    /// Routes each message of the table to its member handler.
    void MapMemberHandlers(std::span<const std::pair<UINT, MemberHandler>> handlers);
    /// A click on a radio of `radios`: repaints the group, stores it and marks `group`.
    LRESULT StoreRadioClick(LPARAM event, std::initializer_list<int> radios, DirtyGroup group);
    void MapControlHandlers();
    void MapDpiHandlers();
    void MapLightingHandlers();
    void MapOptionHandlers();
    void MapPointerHandlers();
    void MapButtonHandlers();
    void MapProfileHandlers();
    void ShowMessageBox(int title, int text);
    /// Profile switch: current profile p, refresh, and every group marked for the mouse.
    void SwitchToProfile(int p);
    void SaveProfilesAndRefresh();
    QString ChooseProfileFile(bool save, int titleText);
    bool RunProfileNameDialog(bool add, int profile);
    void RunKeyDialog(UINT openMessage);
    CRect ScreenRect(const CRect& client) const;
    /// `client` moved as the list in `slot` was moved to stay on the screen: a list opened beside
    /// another one keeps its place next to that one's rows.
    CRect BesideList(const CRect& client, const CWnd* slot) const;
    /// The screen height the lists' move-up rule compares a list's bottom with: m_nScreenHeight
    /// on the screen the program started on, else the bottom of the work area of the screen that
    /// holds the window (one below or beside the first, of another height).
    int ListScreenHeight() const;

    // Lifecycle, timers and tray
public:
    /// Makes the window the program's main window: OnInitDialog then runs the whole start-up
    /// (folders, scale, settings, device link, tray, timers) with these services, the empty parts
    /// made the real way. Without it the window only builds its controls (layout tests, gallery).
    void SetServices(AppServices services);

    /// Folders, scale, language, macro library, configuration and profiles, DPI tables, controls,
    /// placement, state reset, tray icon, start mode, panels, device scan, background, timers.
    BOOL OnInitDialog() override;
    /// Saves what waits, closes the device link, removes the tray icon, then ends the program.
    void OnDestroy();
    /// Writes config.ini and the five profiles now when changes wait to be saved (an apply made
    /// less than 10 s ago, or a change not yet applied). Every way out of the program calls it.
    void SavePendingChanges();
    /// The saves of a running program (the save timer, the profile actions): config.ini, then
    /// the five profiles, each failure told by ReportSave.
    void SaveSettingsFiles();
    /// After a save: a failure keeps the change owed (the way out saves it, and the save timer
    /// tries again in 10 s) and shows the message box with text 157 when the save before it had
    /// not failed, so a folder that stays read-only says so once. A file left unwritten on purpose
    /// is no failure.
    void ReportSave(SaveResult result);
    /// The exit button and the tray's exit: WM_CLOSE to every open secondary dialog, then the
    /// window ends (its destroy handling saves).
    void ExitProgram();

    void OnTimer(UINT_PTR id);
    /// SetTimer that remembers the period until the timer is killed.
    void StartMainTimer(UINT_PTR id, UINT milliseconds);
    void KillMainTimer(UINT_PTR id);
    /// The period of a running timer of this window; 0 when it does not run.
    UINT TimerPeriod(UINT_PTR id) const;

    /// WM_SHOW_DPI_OSD: with wParam 1, the display of the current profile's stage, DPI and rate.
    LRESULT OnShowDpiOsd(WPARAM wParam, LPARAM lParam);
    void ShowOsd(const QString& stage, const QString& value, const QString& rate);
    COSDDialog* Osd() const { return m_pOsd.get(); }

    void AddTrayIcon();
    LRESULT OnTrayNotify(WPARAM wParam, LPARAM lParam);
    LRESULT OnCommand(WPARAM wParam, LPARAM lParam);
    LRESULT OnShowRequest(WPARAM wParam, LPARAM lParam);
    LRESULT OnTrayShow();
    LRESULT OnTrayExit();
    LRESULT OnExitButton(WPARAM wParam, LPARAM lParam);
    LRESULT OnHideButton(WPARAM wParam, LPARAM lParam);
    LRESULT OnSystemMouseSettings(WPARAM wParam, LPARAM lParam);
    LRESULT OnFactoryReset(WPARAM wParam, LPARAM lParam);
    LRESULT OnPairing(WPARAM wParam, LPARAM lParam);
    LRESULT OnFirmwareUpdate(WPARAM wParam, LPARAM lParam);
    LRESULT OnLogoLink(WPARAM wParam, LPARAM lParam);
    /// Show: to the front when the mouse answered, else a status query (whose reply shows it).
    void ShowMainWindow();

    /// The device link, the apply step and the device events; they exist between OnInitDialog
    /// and the window's end of a window with services.
    DeviceLink* Link() const { return m_pLink.get(); }
    ApplyStep* Apply() const { return m_pApply.get(); }
    DeviceEvents* Events() const { return m_pEvents.get(); }

    int m_nStartMode = 0;
    int m_nScreenWidth = 0;
    int m_nScreenHeight = 0;
    QString m_strVidText;
    int m_nOsdCountdown = 0;
    int m_nKeySequenceState = 0;

protected:
    BOOL PreTranslateMessage(MSG* msg) override;

private:
    class Hosts;
    friend class Hosts;
    void MapLifecycleMessages();
    void PrepareFolders();
    void PlaceMainWindow();
    void OnConnectionTimer();
    void OnBatteryTimer();
    void OnOsdTimer();
    /// The modeless, topmost message box (title text 150); none once the way out has begun.
    void ShowAttention(int messageText);
    void CloseOpenDialogs();
    void RefreshFromDevice();

    bool m_bStartUp = false;
    bool m_bDestroyed = false;
    bool m_bExiting = false;
    bool m_bSaveFailed = false; // the last save failed, and the user was told
    AppServices m_services;
    std::map<UINT_PTR, UINT> m_timerPeriods;
    std::shared_ptr<Hosts> m_pHosts;
    std::shared_ptr<DeviceLink> m_pLink;
    std::shared_ptr<ApplyStep> m_pApply;
    std::shared_ptr<DeviceEvents> m_pEvents;
    std::shared_ptr<COSDDialog> m_pOsd;
    // Last: destroys the window while the members above still exist, so the destroy handling
    // never runs on a half-destroyed window.
    std::shared_ptr<void> m_destroyGuard{static_cast<void*>(this), [](void* self) {
                                             auto* dlg = static_cast<CQuellixDlg*>(self);
                                             if (dlg->GetSafeHwnd() != nullptr) {
                                                 dlg->DestroyWindow();
                                             }
                                         }};
};
