; The Windows installer: puts the launcher into the folder where the simulations are.
;
; Built by cmake/WindowsInstaller.cmake with
;   makensis /DVERSION=1.0 /DVERSION_QUAD=1.0.0.0 /DSTAGE=<folder> /DICON=<ico> /DOUTFILE=<exe> pomeral.nsi
; where STAGE holds the files listed under "The launcher's files" below, the finish page's
; picture wizard.bmp, and installer.nsh, which cmake/InstallerDefines.cmake writes: the SHA-256
; of the font carried here and the program files the launcher's menu lists.
;
; What it may touch: the launcher's own files (by name, below), its Start-menu shortcut and
; its uninstall entry. The simulations' programs and ZARN.INI are never written or removed.
; ZARN.TTF may already be there, shipped with the simulations: a font whose content is not
; this installer's own is left as it is by install and uninstall alike.
;
; Per user (HKCU, the user's Start menu, no administrator rights): the simulations keep their
; saved games in their own folder, so it is one the user can write, and a per-user entry in
; "Installed apps" is what such an install registers. The launcher itself writes nothing.
;
; One programs folder per user: a second folder is refused while the first still holds its
; uninstaller, since the one entry and shortcut could only ever name one of them.

; A 64-bit installer for the 64-bit program: it runs wherever the program can.
Target amd64-unicode
RequestExecutionLevel user
SetCompressor /SOLID lzma

!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "${STAGE}/installer.nsh"

!define PRODUCT "Pomeral"
!define UNINSTALLER "Pomeral-uninstall.exe"
!define UNINST_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Pomeral"
!define SHORTCUT "$SMPROGRAMS\Pomeral.lnk"

Name "${PRODUCT}"
BrandingText "${PRODUCT} ${VERSION}"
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
!define MUI_WELCOMEFINISHPAGE_BITMAP "${STAGE}/wizard.bmp"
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

; Warns (in the interactive install only) when the chosen folder holds none of the programs
; the launcher's menu lists: the launcher would find nothing to start there. "No" is the
; default, as the folder offered first is never where simulations live.
!macro CountProgram Name
  ${If} ${FileExists} "$INSTDIR\${Name}"
  ${AndIfNot} ${FileExists} "$INSTDIR\${Name}\*.*"
    IntOp $R2 $R2 + 1
  ${EndIf}
!macroend
Function CheckProgramsFolder
  Call RefuseOtherFolder
  ${If} $R9 = 1
    Abort
  ${EndIf}
  StrCpy $R2 0
  !insertmacro CataloguePrograms CountProgram
  ${If} $R2 = 0
    MessageBox MB_YESNO|MB_ICONQUESTION|MB_DEFBUTTON2 "$INSTDIR holds no simulation program.$\r$\n$\r$\nPomeral must be installed in the same folder as the simulations. Install it here anyway?" /SD IDYES IDYES +2
    Abort
  ${EndIf}
FunctionEnd

; $R9 := 1, after saying why, for a folder other than the one the entry names while that one
; still holds its uninstaller: the entry and the shortcut can name one folder only. A stale
; entry is taken over.
Function RefuseOtherFolder
  StrCpy $R9 0
  ReadRegStr $0 HKCU "${UNINST_KEY}" "InstallLocation"
  ${If} $0 != ""
  ${AndIf} $0 != $INSTDIR
  ${AndIf} ${FileExists} "$0\${UNINSTALLER}"
    MessageBox MB_OK|MB_ICONSTOP "Pomeral is already installed in $0.$\r$\n$\r$\nIt can be installed in one folder only: uninstall it there first, or install it into that folder again." /SD IDOK
    StrCpy $R9 1
  ${EndIf}
FunctionEnd

; Stops the install before anything is written when the folder cannot be made or written,
; and takes away a folder it made for nothing.
Function RefuseUnwritableFolder
  StrCpy $1 0
  ${IfNot} ${FileExists} "$INSTDIR\*.*"
    StrCpy $1 1
  ${EndIf}
  ClearErrors
  CreateDirectory "$INSTDIR"
  FileOpen $0 "$INSTDIR\Pomeral-setup.tmp" w
  ${If} ${Errors}
    ${If} $1 = 1
      RMDir "$INSTDIR"
    ${EndIf}
    MessageBox MB_OK|MB_ICONSTOP "Pomeral cannot be installed in $INSTDIR: the folder cannot be written.$\r$\n$\r$\nChoose a folder you can write to." /SD IDOK
    SetErrorLevel 2
    Abort
  ${EndIf}
  FileClose $0
  Delete "$INSTDIR\Pomeral-setup.tmp"
FunctionEnd

; $R1 := the SHA-256 of the file named on the stack, in hex, or "" when it cannot be read.
!macro FileSha256Function Prefix
Function ${Prefix}FileSha256
  Exch $R0
  Push $0
  Push $1
  Push $2
  Push $3
  Push $4
  Push $5
  Push $6
  StrCpy $R1 ""
  ; GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING; PROV_RSA_AES, CRYPT_VERIFYCONTEXT; CALG_SHA_256.
  System::Call 'kernel32::CreateFileW(w R0, i 0x80000000, i 1, p 0, i 3, i 0, p 0) p .r0'
  System::Call 'advapi32::CryptAcquireContextW(*p .r1, p 0, p 0, i 24, i 0xF0000000) i .r2'
  System::Call 'advapi32::CryptCreateHash(p r1, i 0x800C, p 0, i 0, *p .r3) i .r2'
  System::Alloc 65536
  Pop $4
  ${DoWhile} $2 <> 0
    System::Call 'kernel32::ReadFile(p r0, p r4, i 65536, *i .r5, p 0) i .r2'
    ${If} $2 <> 0
      ${If} $5 = 0
        ${Break}
      ${EndIf}
      System::Call 'advapi32::CryptHashData(p r3, p r4, i r5, i 0) i .r2'
    ${EndIf}
  ${Loop}
  ${If} $2 <> 0
    System::Call 'advapi32::CryptGetHashParam(p r3, i 2, p r4, *i 32, i 0) i .r2'
  ${EndIf}
  ${If} $2 <> 0
    ${For} $5 0 31
      System::Int64Op $4 + $5
      Pop $6
      System::Call '*$6(&i1 .r6)'
      IntOp $6 $6 & 0xFF
      IntFmt $6 "%02x" $6
      StrCpy $R1 "$R1$6"
    ${Next}
  ${EndIf}
  System::Free $4
  System::Call 'advapi32::CryptDestroyHash(p r3)'
  System::Call 'advapi32::CryptReleaseContext(p r1, i 0)'
  System::Call 'kernel32::CloseHandle(p r0)'
  Pop $6
  Pop $5
  Pop $4
  Pop $3
  Pop $2
  Pop $1
  Pop $0
  Pop $R0
FunctionEnd
!macroend
!insertmacro FileSha256Function ""
!insertmacro FileSha256Function "un."

; $R0 := 1 when the font in $INSTDIR is this installer's to write or remove: there is none, or
; it is this installer's own font by content, whoever put it there.
!macro OwnsFontFunction Prefix
Function ${Prefix}OwnsFont
  StrCpy $R0 1
  ${If} ${FileExists} "$INSTDIR\ZARN.TTF"
    Push "$INSTDIR\ZARN.TTF"
    Call ${Prefix}FileSha256
    ${If} $R1 != "${FONT_SHA256}"
      StrCpy $R0 0
    ${EndIf}
  ${EndIf}
FunctionEnd
!macroend
!insertmacro OwnsFontFunction ""
!insertmacro OwnsFontFunction "un."

Section "Pomeral"
  Call RefuseOtherFolder
  ${If} $R9 = 1
    SetErrorLevel 2
    Abort
  ${EndIf}
  Call RefuseUnwritableFolder
  SetOutPath "$INSTDIR"
  SetOverwrite on
  Call OwnsFont
  ClearErrors
  !insertmacro LauncherFiles InstallFile
  ${If} $R0 == 1
    !insertmacro FontFiles InstallFile
  ${EndIf}
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"
  ${If} ${Errors}
    MessageBox MB_OK|MB_ICONSTOP "Pomeral could not write all its files to $INSTDIR." /SD IDOK
    SetErrorLevel 2
    Abort
  ${EndIf}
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
  ; Written by earlier versions; ownership is now read from the font itself.
  DeleteRegValue HKCU "${UNINST_KEY}" "OwnsFont"
SectionEnd

; Run in place (_?=folder), as the documented silent line does, the uninstaller cannot remove
; itself: that line removes it afterwards, and the folder if nothing else is left.
Section "Uninstall"
  ReadRegStr $0 HKCU "${UNINST_KEY}" "InstallLocation"
  Call un.OwnsFont
  !insertmacro LauncherFiles RemoveFile
  ${If} $R0 == 1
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
