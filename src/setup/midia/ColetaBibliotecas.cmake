# Collects the shared libraries and Qt's plugins of the installation medium from the programs
# themselves: every library the programs and the plugins load, directly or through another, except what
# a desktop already has (RegraDesktop.cmake). Run with cmake -P:
#   ZEV_MIDIA      the medium's folder
#   ZEV_PROGRAMAS  the programs, separated by "|"
#   ZEV_PLUGINS    Qt's plugins, separated by "|", each in the folder of its category
#   ZEV_VERSAO_QT  Qt's version, the plugins' version
#   ZEV_OBJDUMP, ZEV_OBJCOPY
#   ZEV_MANIFESTO  written: one line per collected file, "<folder>/<name> <version> <source>"
#
# Each library is placed under the name the loader asks for (its SONAME), sorted as the installer
# expects: Qt's libraries in RunTime/, SQLite in Shared/, the rest in WinSys/. Each plugin goes to
# RunTime/plugins/<category>/ under its own name, the category being the folder Qt keeps it in
# (imageformats/libqjpeg.so), since Qt looks a plugin up in the folder of its category. A library's
# version is the one in its real file name (libQt6Core.so.6.4.2 is 6.4.2), a plugin's is Qt's; since the
# name it is placed under no longer carries it, each copy gets the version note our programs carry (see
# platform/core/VersaoArquivo.h). Files of the three folders that are no longer collected are removed.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/RegraDesktop.cmake)

foreach(var ZEV_MIDIA ZEV_PROGRAMAS ZEV_PLUGINS ZEV_VERSAO_QT ZEV_OBJDUMP ZEV_OBJCOPY ZEV_MANIFESTO)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "ColetaBibliotecas.cmake: ${var} not given")
  endif()
endforeach()
string(REPLACE "|" ";" programas "${ZEV_PROGRAMAS}")
string(REPLACE "|" ";" plugins "${ZEV_PLUGINS}")
if(NOT plugins)
  message(FATAL_ERROR "ColetaBibliotecas.cmake: no Qt plugin given")
endif()

set(CMAKE_GET_RUNTIME_DEPENDENCIES_PLATFORM "linux+elf")
set(CMAKE_GET_RUNTIME_DEPENDENCIES_TOOL "objdump")
set(CMAKE_GET_RUNTIME_DEPENDENCIES_COMMAND "${ZEV_OBJDUMP}")
file(GET_RUNTIME_DEPENDENCIES
  EXECUTABLES ${programas}
  MODULES ${plugins}
  PRE_EXCLUDE_REGEXES ${ZEV_BIBLIOTECAS_DO_DESKTOP}
  RESOLVED_DEPENDENCIES_VAR resolvidas
  UNRESOLVED_DEPENDENCIES_VAR nao_resolvidas
  CONFLICTING_DEPENDENCIES_PREFIX conflito)
if(nao_resolvidas)
  message(FATAL_ERROR "Libraries of the installation medium not found: ${nao_resolvidas}")
endif()
# The same library reached through two folders of the system (/lib and /usr/lib are one on Debian):
# the same file, taken once.
foreach(nome IN LISTS conflito_FILENAMES)
  list(GET conflito_${nome} 0 primeiro)
  list(APPEND resolvidas ${primeiro})
endforeach()

# The version in a real file name, four parts; fails for a name that carries none.
function(zev_versao_do_nome out path)
  get_filename_component(nome "${path}" NAME)
  if(NOT nome MATCHES "\\.so\\.([0-9]+(\\.[0-9]+)*)$")
    message(FATAL_ERROR "No version in the file name of ${path}: the installer could not compare it")
  endif()
  string(REPLACE "." ";" partes "${CMAKE_MATCH_1}")
  list(LENGTH partes n)
  while(n LESS 4)
    list(APPEND partes 0)
    math(EXPR n "${n} + 1")
  endwhile()
  list(SUBLIST partes 0 4 partes)
  list(JOIN partes "." versao)
  set(${out} ${versao} PARENT_SCOPE)
endfunction()

# Copies source to target with the version note (section ".note.zev.versao": owner "ZEV", type 1,
# four little-endian 16-bit parts). Only when the target is missing or older than the source.
function(zev_copia_com_versao source target versao)
  if(EXISTS "${target}" AND NOT "${source}" IS_NEWER_THAN "${target}")
    return()
  endif()
  set(bytes "\\004\\000\\000\\000\\010\\000\\000\\000\\001\\000\\000\\000ZEV\\000")
  string(REPLACE "." ";" partes "${versao}")
  foreach(parte IN LISTS partes)
    math(EXPR baixo "${parte} % 256")
    math(EXPR alto "${parte} / 256")
    foreach(byte ${baixo} ${alto})
      math(EXPR o1 "${byte} / 64")
      math(EXPR o2 "(${byte} / 8) % 8")
      math(EXPR o3 "${byte} % 8")
      string(APPEND bytes "\\${o1}${o2}${o3}")
    endforeach()
  endforeach()
  set(nota "${target}.nota")
  execute_process(COMMAND printf "${bytes}" OUTPUT_FILE "${nota}" RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "Could not write the version note for ${target}")
  endif()
  execute_process(COMMAND ${ZEV_OBJCOPY} --add-section .note.zev.versao=${nota}
                          --set-section-flags .note.zev.versao=readonly "${source}" "${target}.parcial"
                  RESULT_VARIABLE rc ERROR_VARIABLE erro)
  file(REMOVE "${nota}")
  if(NOT rc EQUAL 0)
    file(REMOVE "${target}.parcial")
    message(FATAL_ERROR "Could not copy ${source} to the installation medium: ${erro}")
  endif()
  file(RENAME "${target}.parcial" "${target}")
endfunction()

set(nomes)
set(coletados)
set(manifesto)
foreach(caminho IN LISTS resolvidas)
  get_filename_component(nome "${caminho}" NAME)
  if(nome IN_LIST nomes)
    continue()
  endif()
  list(APPEND nomes ${nome})
  file(REAL_PATH "${caminho}" real)
  zev_versao_do_nome(versao "${real}")
  if(nome MATCHES "^libQt6")
    set(pasta RunTime)
  elseif(nome MATCHES "^libsqlite3")
    set(pasta Shared)
  else()
    set(pasta WinSys)
  endif()
  zev_copia_com_versao("${real}" "${ZEV_MIDIA}/${pasta}/${nome}" ${versao})
  list(APPEND coletados ${pasta}/${nome})
  string(APPEND manifesto "${pasta}/${nome} ${versao} ${real}\n")
endforeach()

# The plugins, each in the folder of its category, with Qt's version.
string(REPLACE "." ";" partes "${ZEV_VERSAO_QT}")
list(LENGTH partes n)
while(n LESS 4)
  list(APPEND partes 0)
  math(EXPR n "${n} + 1")
endwhile()
list(JOIN partes "." versao)
foreach(plugin IN LISTS plugins)
  if(NOT EXISTS "${plugin}")
    message(FATAL_ERROR "Qt plugin not found: ${plugin}")
  endif()
  get_filename_component(nome "${plugin}" NAME)
  get_filename_component(pasta "${plugin}" DIRECTORY)
  get_filename_component(categoria "${pasta}" NAME)
  file(REAL_PATH "${plugin}" real)
  file(MAKE_DIRECTORY "${ZEV_MIDIA}/RunTime/plugins/${categoria}")
  zev_copia_com_versao("${real}" "${ZEV_MIDIA}/RunTime/plugins/${categoria}/${nome}" ${versao})
  list(APPEND coletados RunTime/plugins/${categoria}/${nome})
  string(APPEND manifesto "RunTime/plugins/${categoria}/${nome} ${versao} ${real}\n")
endforeach()

# What is no longer collected goes, and so does a folder that holds nothing collected.
foreach(pasta RunTime WinSys Shared)
  file(GLOB_RECURSE antigos LIST_DIRECTORIES true "${ZEV_MIDIA}/${pasta}/*")
  foreach(antigo IN LISTS antigos)
    if(NOT EXISTS "${antigo}" AND NOT IS_SYMLINK "${antigo}")
      continue()  # went with its folder
    endif()
    file(RELATIVE_PATH relativo "${ZEV_MIDIA}" "${antigo}")
    if(relativo IN_LIST coletados)
      continue()
    endif()
    if(IS_DIRECTORY "${antigo}" AND NOT IS_SYMLINK "${antigo}")
      set(usada FALSE)
      foreach(coletado IN LISTS coletados)
        string(FIND "${coletado}" "${relativo}/" inicio)
        if(inicio EQUAL 0)
          set(usada TRUE)
          break()
        endif()
      endforeach()
      if(usada)
        continue()
      endif()
    endif()
    file(REMOVE_RECURSE "${antigo}")
  endforeach()
endforeach()

file(WRITE "${ZEV_MANIFESTO}.parcial" "${manifesto}")
file(RENAME "${ZEV_MANIFESTO}.parcial" "${ZEV_MANIFESTO}")
