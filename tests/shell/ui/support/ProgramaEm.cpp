/*
 * Saves the global program and data folders on construction, points both at the given folder, and
 * restores the saved values when destroyed.
 */
#include "shell/ui/support/ProgramaEm.h"

#include "shell/core/Globais.h"

namespace zev::teste {

ProgramaEm::ProgramaEm(const QString& folder) : m_pasta(PastaPrograma), m_dados(CaminhoDados)
{
    PastaPrograma = folder;
    CaminhoDados = folder;
}

ProgramaEm::~ProgramaEm()
{
    PastaPrograma = m_pasta;
    CaminhoDados = m_dados;
}

}  // namespace zev::teste
