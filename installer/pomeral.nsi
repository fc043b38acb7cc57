; The Windows installer: puts the launcher into the folder where the simulations are.
;
; Built by cmake/WindowsInstaller.cmake with
;   makensis /DVERSION=1.0 /DVERSION_QUAD=1.0.0.0 /DSTAGE=<folder> /DICON=<ico> /DOUTFILE=<exe> pomeral.nsi
; where STAGE holds the files listed under "The launcher's files" below.
;
; What it may touch: the launcher's own files (by name, below), its Start-menu shortcut and
; its uninstall entry. The simulations' programs and ZARN.INI are never written or removed.
; ZARN.TTF may already be there, shipped with the simulations: then it is left as it is and
; the uninstaller leaves it too; only a font this installer put there is updated or removed.
;
; Per user (HKCU, the user's Start menu, no administrator rights): the launcher keeps its
; window place in ZARN.INI beside itself, so its folder must be writable by the user who runs
; it anyway, and a per-user entry in "Installed apps" is what such an install registers.

; A 64-bit installer for the 64-bit program: it runs wherever the program can.
Target amd64-unicode
RequestExecutionLevel user
SetCompressor /SOLID lzma

!include "MUI2.nsh"
!include "LogicLib.nsh"

!define PRODUCT "Pomeral"
!define UNINSTALLER "Pomeral-uninstall.exe"
!define UNINST_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Pomeral"
!define SHORTCUT "$SMPROGRAMS\Pomeral.lnk"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
; Installing again offers the folder of the last install.
InstallDir "$LOCALAPPDATA\Programs\Pomeral"
InstallDirRegKey HKCU "${UNINST_KEY}" "InstallLocation"
ShowInstDetails show
ShowUninstDetails show

VIProductVersion "${VERSION_QUAD}"
VIAddVersionKey /LANG=1033 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1033 "FileDescription" "Pomeral ${VERSION} setup"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "CompanyName" "${PRODUCT}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "${PRODUCT}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING

!define MUI_DIRECTORYPAGE_TEXT_TOP "Pomeral starts the railway simulations that lie beside it. Choose the folder where the simulation programs are installed (the folder that holds their .EXE files and ZARN.INI).$\r$\n$\r$\nNo simulation program and no ZARN.INI is changed."
!define MUI_DIRECTORYPAGE_TEXT_DESTINATION "Simulations folder"
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE CheckProgramsFolder
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\pomeral.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Start Pomeral"
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "English"

; The launcher's files: always the launcher's, so written on every install and removed by
; the uninstaller.
!macro LauncherFiles Do
  !insertmacro ${Do} "pomeral.exe"
  !insertmacro ${Do} "zarn-tone.exe"
  !insertmacro ${Do} "zarn-state.exe"
  !insertmacro ${Do} "zarn-forms.exe"
!macroend
; The font and its licence: written and removed only where this installer owns them.
!macro FontFiles Do
  !insertmacro ${Do} "ZARN.TTF"
  !insertmacro ${Do} "ZARN-LICENSE.txt"
!macroend

!macro InstallFile Name
  File "${STAGE}\${Name}"
!macroend
!macro RemoveFile Name
  Delete "$INSTDIR\${Name}"
!macroend

; Warns (in the interactive install only) when the chosen folder holds no program at all:
; the launcher would find nothing to start there.
Function CheckProgramsFolder
  FindFirst $0 $1 "$INSTDIR\*.EXE"
  ${DoWhile} $1 != ""
    ${If} $1 != "pomeral.exe"
    ${AndIf} $1 != "${UNINSTALLER}"
      ${Break}
    ${EndIf}
    FindNext $0 $1
  ${Loop}
  FindClose $0
  ${If} $1 == ""
    MessageBox MB_YESNO|MB_ICONQUESTION "$INSTDIR holds no simulation program.$\r$\n$\r$\nPomeral must be installed in the same folder as the simulations. Install it here anyway?" /SD IDYES IDYES +2
    Abort
  ${EndIf}
FunctionEnd

; $R0 becomes 1 when the font in $INSTDIR is this installer's to write: it was put there by
; an earlier install into the same folder, or there is none yet.
Function OwnsFont
  StrCpy $R0 0
  ReadRegStr $0 HKCU "${UNINST_KEY}" "InstallLocation"
  ReadRegDWORD $1 HKCU "${UNINST_KEY}" "OwnsFont"
  ${If} $0 == $INSTDIR
  ${AndIf} $1 == 1
    StrCpy $R0 1
  ${ElseIfNot} ${FileExists} "$INSTDIR\ZARN.TTF"
    StrCpy $R0 1
  ${EndIf}
FunctionEnd

Section "Pomeral"
  SetOutPath "$INSTDIR"
  SetOverwrite on
  Call OwnsFont
  !insertmacro LauncherFiles InstallFile
  ${If} $R0 == 1
    !insertmacro FontFiles InstallFile
  ${EndIf}
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"
  ; The shortcut starts the launcher in its own folder ($OUTDIR), as the simulations expect.
  CreateShortcut "${SHORTCUT}" "$INSTDIR\pomeral.exe" "" "$INSTDIR\pomeral.exe" 0

  WriteRegStr HKCU "${UNINST_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKCU "${UNINST_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINST_KEY}" "Publisher" "${PRODUCT}"
  WriteRegStr HKCU "${UNINST_KEY}" "DisplayIcon" "$INSTDIR\pomeral.exe,0"
  WriteRegStr HKCU "${UNINST_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINST_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
  WriteRegStr HKCU "${UNINST_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
  WriteRegDWORD HKCU "${UNINST_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINST_KEY}" "NoRepair" 1
  WriteRegDWORD HKCU "${UNINST_KEY}" "OwnsFont" $R0
SectionEnd

Section "Uninstall"
  ReadRegStr $0 HKCU "${UNINST_KEY}" "InstallLocation"
  ReadRegDWORD $1 HKCU "${UNINST_KEY}" "OwnsFont"
  !insertmacro LauncherFiles RemoveFile
  ${If} $0 == $INSTDIR
  ${AndIf} $1 == 1
    !insertmacro FontFiles RemoveFile
  ${EndIf}
  Delete "$INSTDIR\${UNINSTALLER}"
  ; Only when it is empty: the simulations and ZARN.INI stay.
  RMDir "$INSTDIR"
  ; An uninstaller left in a folder installed earlier leaves the later install's shortcut
  ; and entry alone.
  ${If} $0 == $INSTDIR
    Delete "${SHORTCUT}"
    DeleteRegKey HKCU "${UNINST_KEY}"
  ${EndIf}
SectionEnd
