#pragma once

#include "app/QuellixDlg.h"
#include "settings/ConfigTable.h"
#include "settings/DpiTables.h"
#include "settings/Globals.h"
#include "settings/Language.h"
#include "settings/ProfileRecord.h"
#include "settings/TextParse.h"
#include "skin/CheckButton.h"
#include "skin/RadioButton.h"
#include "skin/SliderControl.h"

#include "../settings/TempFolder.h"

#include <QImage>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

/// What a click on a panel header does: it toggles itself, then tells the window.
inline void ClickHeader(CQuellixDlg& dlg, int id)
{
    auto* header = dlg.Control<CCheckButton>(id);
    header->SetCheck(!header->IsChecked());
    SendMessage(dlg.GetSafeHwnd(), UINT(id), 0, SCE_CLICKED);
}

/// A main window over a fresh data folder, five default profiles and a language whose text n
/// reads "#n". The program folder holds no skins unless a test writes some.
class MainWindowFixture : public ::testing::Test
{
protected:
    void SetUp() override { Prepare(1.0f, 0x3395); }
    void TearDown() override
    {
        m_dlg.reset();
        g_DpiScale = 1.0f;
        g_ExeFolder.clear();
        g_DataFolder.clear();
    }

    /// Sets the scale and sensor and builds a new window.
    void Prepare(float scale, uint16_t sensor)
    {
        m_dlg.reset();
        g_DpiScale = scale;
        g_SensorId = sensor;
        BuildDpiTables(sensor);
        g_DataFolder = FromUtf8((m_data.Path() / "").string());
        g_ExeFolder = FromUtf8((m_exe.Path() / "").string());
        for (int n = 0; n < kLanguageTextCount; ++n) {
            g_LanguageText[n] = u"#" + ToDecimal(n);
        }
        g_ConfigTable.InitConfigDefaults(g_DataFolder);
        for (int p = 0; p < 5; ++p) {
            InitProfileDefaults(g_Profiles[size_t(p)], p);
        }
        g_RadioFlags = 0x002802A0;
    }

    /// Creates the window's controls (as its start does), fills them from the current profile unless
    /// told not to, and lays the panels out as a paint would.
    CQuellixDlg& Open(bool refresh = true)
    {
        m_dlg = std::make_unique<CQuellixDlg>();
        m_dlg->Create(CQuellixDlg::kTemplateId);
        if (refresh) {
            m_dlg->LoadProfileToControls();
        }
        m_dlg->LayoutPanels();
        return *m_dlg;
    }

    /// Writes a skin picture of one colour under the program folder.
    void WriteSkin(const std::string& name, int w, int h, QRgb colour)
    {
        const std::filesystem::path path = m_exe.Path() / "skins" / name;
        std::filesystem::create_directories(path.parent_path());
        QImage image(w, h, QImage::Format_ARGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(QString::fromStdString(path.string())));
    }

    ProfileRecord& Current() { return g_Profiles[size_t(g_ConfigTable.CurrentProfileIndex())]; }

    TempFolder m_data;
    TempFolder m_exe;
    std::unique_ptr<CQuellixDlg> m_dlg;
};
